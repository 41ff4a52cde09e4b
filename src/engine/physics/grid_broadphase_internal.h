#pragma once
// The physics world's broadphase: a loose grid over the ground plane, for worlds of thousands of moving
// colliders. Internal to the physics module, its tests and its benchmarks.
#include <cstdint>
#include <deque>
#include <vector>

#include <btBulletCollisionCommon.h>
#include <glm/glm.hpp>

namespace engine {

/// Bullet's broadphase interface over a uniform grid of square cells on x and z (height is only checked, not
/// filed). Each proxy keeps a "fat" box, its own box grown by a margin and reaching ahead along its last
/// move, and sits in the one cell that holds the centre of that box; a fat box wider than a cell (or far
/// outside the region of cells) goes to a short list that every query also reads. A proxy that moves inside
/// its fat box costs a few compares. Only when it leaves is the fat box made again and the cells around it
/// searched for new pairs; a pair lives in Bullet's pair cache while the two fat boxes overlap. Queries
/// (rays, boxes) see the fat boxes, as they would see the leaves of Bullet's tree.
class GridBroadphase : public btBroadphaseInterface {
  public:
    /// Side of a cell in metres: the widest fat box that is filed in a cell rather than in the wide list.
    static constexpr float kCellSize = 8.0f;
    /// How far (metres) a box may move out of the place it was filed at before it is filed again, besides
    /// the reach ahead that its last move gives it.
    static constexpr float kMargin = 0.1f;
    /// A moving box's fat box reaches ahead of it by this many of its last moves, so it is filed again only
    /// every few steps while a resting pile keeps tight boxes and few pairs.
    static constexpr float kMovesAhead = 4.0f;
    /// The most a fat box reaches ahead (metres) on each axis: a longer move is a jump, not a speed.
    static constexpr float kMostAhead = 1.0f;

    explicit GridBroadphase(float cellSize = kCellSize, float margin = kMargin);
    ~GridBroadphase() override;
    GridBroadphase(const GridBroadphase&) = delete;
    GridBroadphase& operator=(const GridBroadphase&) = delete;

    btBroadphaseProxy* createProxy(const btVector3& aabbMin, const btVector3& aabbMax, int shapeType,
                                   void* userPtr, int collisionFilterGroup, int collisionFilterMask,
                                   btDispatcher* dispatcher) override;
    void destroyProxy(btBroadphaseProxy* proxy, btDispatcher* dispatcher) override;
    void setAabb(btBroadphaseProxy* proxy, const btVector3& aabbMin, const btVector3& aabbMax,
                 btDispatcher* dispatcher) override;
    void getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const override;
    /// Hands the callback every proxy whose fat box the segment, swept by [aabbMin, aabbMax], touches within
    /// the callback's `m_lambda_max` along its unit direction.
    void rayTest(const btVector3& rayFrom, const btVector3& rayTo, btBroadphaseRayCallback& rayCallback,
                 const btVector3& aabbMin = btVector3(0, 0, 0),
                 const btVector3& aabbMax = btVector3(0, 0, 0)) override;
    void aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                  btBroadphaseAabbCallback& callback) override;
    /// Drops the pairs whose fat boxes no longer overlap (new pairs were added as the boxes moved).
    void calculateOverlappingPairs(btDispatcher* dispatcher) override;
    btOverlappingPairCache* getOverlappingPairCache() override { return &pairCache_; }
    const btOverlappingPairCache* getOverlappingPairCache() const override { return &pairCache_; }
    void getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const override;
    void printStats() override;

  private:
    struct Box {
        glm::vec3 min{0.0f};
        glm::vec3 max{0.0f};
    };
    /// A proxy as a cell lists it: the fat box beside the proxy's number, so a search reads the cell alone.
    struct Entry {
        Box fat;
        uint32_t proxy = 0;
    };
    struct Proxy : btBroadphaseProxy {
        Box fat;
        /// Its cell's index in the region, or kWide for the list of wide (or far) boxes.
        int32_t cell = 0;
        /// Its index in that cell's entries.
        uint32_t entry = 0;
        /// The coordinates of the cell its fat box's centre lies in.
        int32_t cx = 0;
        int32_t cz = 0;
        /// Its place in `proxyAt_`, the number its entries carry.
        uint32_t number = 0;
    };
    /// Two cache lines: the first entries live in the cell itself, so a search over a neighbourhood reads one
    /// line per cell, or the pair of lines next to each other where a few agents crowd in; the rest go to a
    /// list of the cell's own kept in `spills_`.
    struct alignas(128) Cell {
        static constexpr uint32_t kInline = 4;
        uint32_t count = 0;
        /// One past the index of its list in `spills_`; 0 while it has none.
        uint32_t spill = 0;
        Entry inline_[kInline];
    };
    static constexpr int32_t kWide = -1;
    /// The region of cells grows to hold the boxes up to this many cells (8 km square at 8 m); boxes beyond
    /// it are listed with the wide ones.
    static constexpr int64_t kMostCells = int64_t{1} << 20;

    static bool Overlap(const Box& a, const Box& b);
    int32_t CellCoordinate(float v) const;
    /// The box grown by the margin, and reaching ahead along `move`, the last change of its corner.
    Box FatBox(const btVector3& aabbMin, const btVector3& aabbMax, const glm::vec3& move) const;
    bool IsWide(const Box& box) const;

    /// Puts a proxy into the cell (or wide list) its fat box belongs to, and takes it out again.
    void File(Proxy& proxy);
    void Unfile(Proxy& proxy);
    Cell& CellAt(int32_t cell);
    Entry& EntryOf(Cell& cell, uint32_t index);
    /// Adds the entry at the end of the cell's entries and returns its index.
    uint32_t Push(Cell& cell, const Entry& entry);
    /// Moves the cell's last entry into the place of the one at `index`.
    void Remove(Cell& cell, uint32_t index);
    template <class Visit>
    void ForEachEntry(const Cell& cell, Visit visit) const;
    /// The index of the cell at (cx, cz) in the region, or kWide outside it.
    int32_t CellIndex(int32_t cx, int32_t cz) const;
    /// Grows the region to hold the cell at (cx, cz); false when that would make it too large.
    bool Cover(int32_t cx, int32_t cz);
    /// Adds every pair of this proxy with a proxy whose fat box overlaps its own (the cache keeps one of
    /// each).
    void AddPairsOf(Proxy& proxy);

    /// Calls visit(entry) for every entry of the cells that may hold a fat box overlapping the ground-plane
    /// rectangle [x0, x1] x [z0, z1], and of the wide list.
    template <class Visit>
    void ForEachNear(float x0, float x1, float z0, float z1, Visit visit);
    /// The same for the cells near a segment on the ground plane, widened by [low, high] on each axis.
    template <class Visit>
    void ForEachNearSegment(const glm::vec2& from, const glm::vec2& to, const glm::vec2& low,
                            const glm::vec2& high, Visit visit);
    template <class Visit>
    void ForEachCellIn(int32_t cx0, int32_t cx1, int32_t cz0, int32_t cz1, Visit visit);

    float cellSize_;
    float inverseCellSize_;
    float margin_;
    btHashedOverlappingPairCache pairCache_;
    std::deque<Proxy> proxies_;
    std::vector<Proxy*> freeProxies_;
    /// Every proxy ever made, by number.
    std::vector<Proxy*> proxyAt_;
    std::vector<std::vector<Entry>> spills_;
    int nextUniqueId_ = 1;
    /// The region: `columns_` runs of `rows_` cells, x then z, from cell (lowCx_, lowCz_).
    std::vector<Cell> cells_;
    int32_t lowCx_ = 0, lowCz_ = 0, columns_ = 0, rows_ = 0;
    /// Half the widest extent on x or z of any box ever filed in a cell (at most half a cell), in metres.
    float reach_ = 0.0f;
    Cell wide_;
    /// Some fat box was made again since the last pass over the pairs.
    bool refiled_ = false;
};

}  // namespace engine
