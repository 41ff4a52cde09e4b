#pragma once
// The touching pairs of the physics world, kept between steps. Internal to the physics module and its tests.
#include <cstddef>
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

namespace engine {

struct ColliderSlot;

/// A pair of colliders that touch (or overlap, for triggers), kept between steps.
struct PairRecord {
    uint64_t key = 0;
    ColliderSlot* a = nullptr;  // lower id
    ColliderSlot* b = nullptr;
    bool trigger = false;
    /// Its begin notification was delivered; only such pairs report an end.
    bool reported = false;
    /// The step that last found it touching.
    uint32_t stamp = 0;
    glm::vec3 pointOnA{0.0f};
    glm::vec3 pointOnB{0.0f};
    /// Unit normal from B toward A.
    glm::vec3 normalBA{0.0f, 1.0f, 0.0f};
};

/// The touching pairs by key, in an open-addressing table: the step looks up every touching manifold, so the
/// lookup must be cheap and allocation-free. Keys are never 0 (collider ids start at 1), which marks a free
/// slot.
class PairTable {
  public:
    PairRecord* Find(uint64_t key) {
        if (count_ == 0) return nullptr;
        for (size_t i = Home(key);; i = (i + 1) & mask_) {
            if (slots_[i].key == key) return &slots_[i];
            if (slots_[i].key == 0) return nullptr;
        }
    }
    /// Where a lookup of this key starts (null in an empty table), to ask the memory for it ahead.
    const PairRecord* StartOf(uint64_t key) const { return count_ == 0 ? nullptr : &slots_[Home(key)]; }
    /// Adds a pair that is not in the table; pointers into the table are invalid afterwards.
    PairRecord& Insert(const PairRecord& record) {
        if ((count_ + 1) * 2 > slots_.size()) Grow();
        size_t i = Home(record.key);
        while (slots_[i].key != 0)
            i = (i + 1) & mask_;
        slots_[i] = record;
        ++count_;
        return slots_[i];
    }
    /// Removes the pair with this key, if any.
    void Erase(uint64_t key) {
        if (count_ == 0) return;
        size_t i = Home(key);
        while (slots_[i].key != key) {
            if (slots_[i].key == 0) return;
            i = (i + 1) & mask_;
        }
        // Shift the following run back, so lookups never need tombstones.
        for (size_t next = (i + 1) & mask_; slots_[next].key != 0; next = (next + 1) & mask_) {
            const size_t home = Home(slots_[next].key);
            const bool movable = i <= next ? (home <= i || home > next) : (home <= i && home > next);
            if (movable) {
                slots_[i] = slots_[next];
                i = next;
            }
        }
        slots_[i] = PairRecord{};
        --count_;
    }
    template <class Visit>
    void ForEach(Visit visit) {
        for (PairRecord& record : slots_) {
            if (record.key != 0) visit(record);
        }
    }
    size_t size() const { return count_; }

  private:
    size_t Home(uint64_t key) const {
        key ^= key >> 31;
        key *= 0x9e3779b97f4a7c15ull;
        key ^= key >> 29;
        return static_cast<size_t>(key) & mask_;
    }
    void Grow() {
        std::vector<PairRecord> old = std::move(slots_);
        slots_.assign(old.empty() ? 64 : old.size() * 2, PairRecord{});
        mask_ = slots_.size() - 1;
        count_ = 0;
        for (const PairRecord& record : old) {
            if (record.key != 0) Insert(record);
        }
    }
    std::vector<PairRecord> slots_;
    size_t mask_ = 0;
    size_t count_ = 0;
};

}  // namespace engine
