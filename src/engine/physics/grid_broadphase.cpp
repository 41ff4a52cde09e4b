// The loose grid broadphase: filing proxies, finding and dropping pairs, rays and box queries.
#include <algorithm>
#include <cmath>

#include <spdlog/spdlog.h>

#include "engine/physics/grid_broadphase_internal.h"

namespace engine {
namespace {

// Cell coordinates stay far from the ends of the 32-bit range, so a range of them never overflows.
constexpr float kCoordinateLimit = 1.0e9f;

glm::vec3 ToVec(const btVector3& v) {
    return {v.x(), v.y(), v.z()};
}

// Far more than the rounding of a coordinate near v.
float Slack(float v) {
    // The added 1 keeps the slack above zero at the origin: 0 gives 0.00001, and 1000 gives about
    // 0.01.
    return 1e-5f * (std::abs(v) + 1.0f);
}

bool IsFinite(const glm::vec3& v) {
    return std::isfinite(v.x) && std::isfinite(v.y) && std::isfinite(v.z);
}

}  // namespace

// cellSize must be above zero, since its inverse is taken here. The region starts with no cells;
// the first box that is not wide makes Cover create some.
GridBroadphase::GridBroadphase(float cellSize, float margin)
    : cellSize_(cellSize), inverseCellSize_(1.0f / cellSize), margin_(margin) {}

GridBroadphase::~GridBroadphase() = default;

// ---- boxes and cells -------------------------------------------------------------------------------------

bool GridBroadphase::Overlap(const Box& a, const Box& b) {
    // Boxes that merely touch count as overlapping. A bound that is not a number fails its
    // compare, so such a box overlaps nothing.
    return a.min.x <= b.max.x && a.max.x >= b.min.x && a.min.y <= b.max.y && a.max.y >= b.min.y &&
           a.min.z <= b.max.z && a.max.z >= b.min.z;
}

int32_t GridBroadphase::CellCoordinate(float v) const {
    // floor, not a plain cast, keeps cells equally wide across zero: with 8 m cells, -0.5 lies in
    // cell -1, where a cast would give 0.
    const float cell = std::floor(v * inverseCellSize_);
    // Not a number goes to the far low end, where a search finds no cell.
    if (!(cell > -kCoordinateLimit)) return static_cast<int32_t>(-kCoordinateLimit);
    return static_cast<int32_t>(std::min(cell, kCoordinateLimit));
}

GridBroadphase::Box GridBroadphase::FatBox(const btVector3& aabbMin, const btVector3& aabbMax,
                                           const glm::vec3& move) const {
    // With the default constants a move of 0.1 on x reaches 0.4 ahead, while a move of 3 is cut
    // from 12 to 1. A negative part extends only the low corner and a positive part only the high
    // one, so the side left behind keeps just the margin.
    const glm::vec3 ahead = glm::clamp(move * kMovesAhead, glm::vec3(-kMostAhead), glm::vec3(kMostAhead));
    return {ToVec(aabbMin) - margin_ + glm::min(ahead, glm::vec3(0.0f)),
            ToVec(aabbMax) + margin_ + glm::max(ahead, glm::vec3(0.0f))};
}

bool GridBroadphase::IsWide(const Box& box) const {
    // Up to a cell wide, a filed box reaches at most the cells next to its own, so searches stay small.
    const float widest = cellSize_;
    // Height is left out because cells divide only x and z. Boxes with infinite or undefined
    // corners count as wide, as they have no usable centre to file by.
    return !IsFinite(box.min) || !IsFinite(box.max) || box.max.x - box.min.x > widest ||
           box.max.z - box.min.z > widest;
}

// The reference into cells_ goes stale when Cover rebuilds the region, so File calls Cover before
// it asks for the cell.
GridBroadphase::Cell& GridBroadphase::CellAt(int32_t cell) {
    return cell == kWide ? wide_ : cells_[static_cast<size_t>(cell)];
}

GridBroadphase::Entry& GridBroadphase::EntryOf(Cell& cell, uint32_t index) {
    if (index < Cell::kInline) return cell.inline_[index];
    // With four inline places, index 5 is place 1 of the spill list; spill is stored one too high
    // so that 0 can mean no list.
    return spills_[cell.spill - 1][index - Cell::kInline];
}

// The caller must keep the returned index in the proxy, because Remove finds the entry by it.
uint32_t GridBroadphase::Push(Cell& cell, const Entry& entry) {
    const uint32_t index = cell.count++;
    if (index < Cell::kInline) {
        cell.inline_[index] = entry;
        return index;
    }
    // A cell keeps its list when it empties again, as it keeps itself.
    if (cell.spill == 0) {
        spills_.emplace_back();
        cell.spill = static_cast<uint32_t>(spills_.size());
    }
    spills_[cell.spill - 1].push_back(entry);
    return index;
}

// Fills the gap with the last entry and tells that entry's proxy its new index. With six entries,
// removing index 1 copies entry 5 there and sets its proxy's entry to 1. The list shrinks only
// after the copy, which may read from its end. Removing the last entry copies it onto itself.
void GridBroadphase::Remove(Cell& cell, uint32_t index) {
    const uint32_t last = --cell.count;
    Entry& place = EntryOf(cell, index);
    place = EntryOf(cell, last);
    proxyAt_[place.proxy]->entry = index;
    if (last >= Cell::kInline) spills_[cell.spill - 1].pop_back();
}

template <class Visit>
void GridBroadphase::ForEachEntry(const Cell& cell, Visit visit) const {
    const uint32_t inlineCount = std::min(cell.count, Cell::kInline);
    for (uint32_t i = 0; i < inlineCount; ++i)
        visit(cell.inline_[i]);
    // This return also protects a cell without a list, whose spill of 0 would make the index below
    // wrap around.
    if (cell.count <= Cell::kInline) return;
    for (const Entry& entry : spills_[cell.spill - 1])
        visit(entry);
}

int32_t GridBroadphase::CellIndex(int32_t cx, int32_t cz) const {
    // Cells of one column lie next to each other in memory, so a step of 1 in z is a step of 1 in
    // the index. ForEachCellIn relies on that layout.
    if (cx < lowCx_ || cx >= lowCx_ + columns_ || cz < lowCz_ || cz >= lowCz_ + rows_) return kWide;
    return (cx - lowCx_) * rows_ + (cz - lowCz_);
}

bool GridBroadphase::Cover(int32_t cx, int32_t cz) {
    if (CellIndex(cx, cz) != kWide) return true;
    const bool empty = columns_ == 0;
    // Computed in 64 bits, since the area between two far cells can exceed 32 bits long before it
    // is compared with kMostCells.
    int64_t low[2] = {empty ? cx : std::min(lowCx_, cx), empty ? cz : std::min(lowCz_, cz)};
    int64_t high[2] = {empty ? cx : std::max(lowCx_ + columns_ - 1, cx),
                       empty ? cz : std::max(lowCz_ + rows_ - 1, cz)};
    // Grow by half again on the sides that are short, so a world that spreads out seldom grows the region.
    const bool lowShort[2] = {empty || cx < lowCx_, empty || cz < lowCz_};
    const bool highShort[2] = {empty || cx >= lowCx_ + columns_, empty || cz >= lowCz_ + rows_};
    int64_t paddedLow[2];
    int64_t paddedHigh[2];
    for (int axis = 0; axis < 2; ++axis) {
        // A first box in cell (0, 0) gets 4 cells of padding on each side, a 9 x 9 region from -4
        // to 4. A box in column 5 then makes 10 columns, padded by 5 on the high side to 15; the
        // rows stay 9.
        const int64_t pad = std::max<int64_t>(4, (high[axis] - low[axis] + 1) / 2);
        paddedLow[axis] = low[axis] - (lowShort[axis] ? pad : 0);
        paddedHigh[axis] = high[axis] + (highShort[axis] ? pad : 0);
    }
    auto area = [](const int64_t* from, const int64_t* to) {
        return (to[0] - from[0] + 1) * (to[1] - from[1] + 1);
    };
    // Falls back to the unpadded region when padding alone would break the limit. If that is too
    // large as well, it returns before a member has changed, and the old region stays usable.
    if (area(paddedLow, paddedHigh) <= kMostCells) {
        std::copy(paddedLow, paddedLow + 2, low);
        std::copy(paddedHigh, paddedHigh + 2, high);
    } else if (area(low, high) > kMostCells) {
        return false;
    }
    // Growing changes the low corner and row count, and with them cell indices, so each old cell
    // is moved to its new index. Entry indices and spill numbers stay valid because cells move
    // whole and spills_ is untouched.
    std::vector<Cell> old = std::move(cells_);
    const int32_t oldLowCx = lowCx_;
    const int32_t oldLowCz = lowCz_;
    const int32_t oldColumns = columns_;
    const int32_t oldRows = rows_;
    lowCx_ = static_cast<int32_t>(low[0]);
    lowCz_ = static_cast<int32_t>(low[1]);
    columns_ = static_cast<int32_t>(high[0] - low[0] + 1);
    rows_ = static_cast<int32_t>(high[1] - low[1] + 1);
    cells_.clear();
    cells_.resize(static_cast<size_t>(columns_) * static_cast<size_t>(rows_));
    for (int32_t column = 0; column < oldColumns; ++column) {
        for (int32_t row = 0; row < oldRows; ++row) {
            // CellIndex already works with the new bounds here. They contain the old region, so
            // the result is not kWide.
            const int32_t index = CellIndex(oldLowCx + column, oldLowCz + row);
            Cell& cell = cells_[static_cast<size_t>(index)];
            cell = std::move(
                old[static_cast<size_t>(column) * static_cast<size_t>(oldRows) + static_cast<size_t>(row)]);
            // Without this the proxies would still name their old cells, and Unfile would remove
            // entries from the wrong place.
            ForEachEntry(cell, [&](const Entry& entry) { proxyAt_[entry.proxy]->cell = index; });
        }
    }
    return true;
}

// Cells are kept when they empty: an object walking to and fro does not make and unmake them.
void GridBroadphase::File(Proxy& proxy) {
    // The wide list is the fallback, replaced only once a cell is sure to exist.
    proxy.cell = kWide;
    if (!IsWide(proxy.fat)) {
        const glm::vec3 centre = (proxy.fat.min + proxy.fat.max) * 0.5f;
        proxy.cx = CellCoordinate(centre.x);
        proxy.cz = CellCoordinate(centre.z);
        // A box too far out for the region is listed with the wide ones.
        if (Cover(proxy.cx, proxy.cz)) {
            proxy.cell = CellIndex(proxy.cx, proxy.cz);
            const glm::vec3 half = (proxy.fat.max - proxy.fat.min) * 0.5f;
            // Grows but does not shrink, even when the box is later unfiled. A fat box 3 m wide on
            // x raises it to at least 1.5.
            reach_ = std::max({reach_, half.x, half.z});
        }
    }
    proxy.entry = Push(CellAt(proxy.cell), Entry{proxy.fat, proxy.number});
}

// Leaves the proxy's cell and entry out of date, so it must be filed again or put on the free list
// afterwards.
void GridBroadphase::Unfile(Proxy& proxy) {
    Remove(CellAt(proxy.cell), proxy.entry);
}

// ---- searches --------------------------------------------------------------------------------------------

template <class Visit>
void GridBroadphase::ForEachCellIn(int32_t cx0, int32_t cx1, int32_t cz0, int32_t cz1, Visit visit) {
    // Clipping lets callers pass coordinates far outside the region; with no cells at all, the
    // ranges come out empty.
    cx0 = std::max(cx0, lowCx_);
    cx1 = std::min(cx1, lowCx_ + columns_ - 1);
    cz0 = std::max(cz0, lowCz_);
    cz1 = std::min(cz1, lowCz_ + rows_ - 1);
    // An empty z range must stop here, since CellIndex below would return kWide and be used as an
    // array index.
    if (cz0 > cz1) return;
    for (int32_t cx = cx0; cx <= cx1; ++cx) {
        const Cell* cell = &cells_[static_cast<size_t>(CellIndex(cx, cz0))];
        for (int32_t cz = cz0; cz <= cz1; ++cz, ++cell) {
            // The visitor must not file proxies: Cover could replace cells_ while this pointer
            // walks through it.
            ForEachEntry(*cell, visit);
        }
    }
}

// The centre of a filed box, and with it its cell, lies within the reach of any box it overlaps (give or take
// the rounding of the centre, which the slack covers).
template <class Visit>
void GridBroadphase::ForEachNear(float x0, float x1, float z0, float z1, Visit visit) {
    // The rectangle is widened because a box is listed only under its centre's cell. With 8 m
    // cells, x from 10 to 12 and a reach of 3 gives about 7 to 15, so cells 0 and 1 are read.
    ForEachCellIn(CellCoordinate(x0 - reach_ - Slack(x0)), CellCoordinate(x1 + reach_ + Slack(x1)),
                  CellCoordinate(z0 - reach_ - Slack(z0)), CellCoordinate(z1 + reach_ + Slack(z1)), visit);
    ForEachEntry(wide_, visit);
}

template <class Visit>
void GridBroadphase::ForEachNearSegment(const glm::vec2& from, const glm::vec2& to, const glm::vec2& low,
                                        const glm::vec2& high, Visit visit) {
    // The largest slack of the four coordinates serves both axes and both ends.
    const glm::vec2 slack(std::max({Slack(from.x), Slack(from.y), Slack(to.x), Slack(to.y)}));
    const glm::vec2 lowReach = low - reach_ - slack;
    const glm::vec2 highReach = high + reach_ + slack;
    const glm::vec2 delta = to - from;
    // Walk the cells column by column along the axis the segment runs most along; in each column take the
    // part of the segment that can reach it and the cells across that part can reach.
    const int major = std::abs(delta.x) >= std::abs(delta.y) ? 0 : 1;
    const int minor = 1 - major;
    int32_t first = CellCoordinate(std::min(from[major], to[major]) + lowReach[major]);
    int32_t last = CellCoordinate(std::max(from[major], to[major]) + highReach[major]);
    if (major == 0) {
        first = std::max(first, lowCx_);
        last = std::min(last, lowCx_ + columns_ - 1);
    } else {
        first = std::max(first, lowCz_);
        last = std::min(last, lowCz_ + rows_ - 1);
    }
    for (int32_t column = first; column <= last; ++column) {
        float t0 = 0.0f;
        float t1 = 1.0f;
        // A segment with almost no length on this axis keeps the whole range 0 to 1, which avoids
        // dividing by zero.
        if (std::abs(delta[major]) > 1e-12f) {
            // Finds the part of the segment whose widened box can touch this column. Ignoring
            // slack, with 8 m cells and 1 m of widening, column 1 needs positions 7 to 17; on a
            // segment from 0 to 20 that is t from 0.35 to 0.85.
            const float start = static_cast<float>(column) * cellSize_ - highReach[major];
            const float end = static_cast<float>(column + 1) * cellSize_ - lowReach[major];
            float a = (start - from[major]) / delta[major];
            float b = (end - from[major]) / delta[major];
            // A segment running toward lower coordinates meets the column's far edge first.
            if (a > b) std::swap(a, b);
            t0 = std::max(t0, a);
            t1 = std::min(t1, b);
            if (t0 > t1) continue;
        }
        // If the other axis runs from 0 to 10 over the same segment, t from 0.35 to 0.85 gives 3.5
        // to 8.5, widened to 2.5 to 9.5: cells 0 and 1.
        const float m0 = from[minor] + delta[minor] * t0;
        const float m1 = from[minor] + delta[minor] * t1;
        const int32_t across0 = CellCoordinate(std::min(m0, m1) + lowReach[minor]);
        const int32_t across1 = CellCoordinate(std::max(m0, m1) + highReach[minor]);
        if (major == 0) {
            ForEachCellIn(column, column, across0, across1, visit);
        } else {
            ForEachCellIn(across0, across1, column, column, visit);
        }
    }
    // Read once after the walk, not per column, so a wide box is visited a single time.
    ForEachEntry(wide_, visit);
}

void GridBroadphase::AddPairsOf(Proxy& proxy) {
    const Box fat = proxy.fat;
    ForEachNear(fat.min.x, fat.max.x, fat.min.z, fat.max.z, [&](const Entry& entry) {
        // The proxy is filed before this search, so it meets its own entry and must skip it.
        if (entry.proxy != proxy.number && Overlap(fat, entry.fat))
            pairCache_.addOverlappingPair(&proxy, proxyAt_[entry.proxy]);
    });
}

// ---- Bullet's interface ----------------------------------------------------------------------------------

btBroadphaseProxy* GridBroadphase::createProxy(const btVector3& aabbMin, const btVector3& aabbMax,
                                               int shapeType, void* userPtr, int collisionFilterGroup,
                                               int collisionFilterMask, btDispatcher*) {
    Proxy* proxy = nullptr;
    if (freeProxies_.empty()) {
        // A deque keeps its elements in place as it grows at the end, so the pointers in proxyAt_
        // and in the pair cache stay valid.
        proxy = &proxies_.emplace_back();
        proxy->number = static_cast<uint32_t>(proxyAt_.size());
        proxyAt_.push_back(proxy);
    } else {
        proxy = freeProxies_.back();
        freeProxies_.pop_back();
        // The number has to survive the reset, because proxyAt_ still maps it to this proxy.
        const uint32_t number = proxy->number;
        *proxy = Proxy{};
        proxy->number = number;
    }
    proxy->m_clientObject = userPtr;
    // The filters must be set before AddPairsOf, since Bullet's pair cache checks them before it
    // accepts a pair.
    proxy->m_collisionFilterGroup = collisionFilterGroup;
    proxy->m_collisionFilterMask = collisionFilterMask;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    // The pair cache orders and hashes pairs by these; they are never reused.
    proxy->m_uniqueId = nextUniqueId_++;
    (void)shapeType;
    proxy->fat = FatBox(aabbMin, aabbMax, glm::vec3(0.0f));
    File(*proxy);
    AddPairsOf(*proxy);
    return proxy;
}

void GridBroadphase::destroyProxy(btBroadphaseProxy* handle, btDispatcher* dispatcher) {
    auto* proxy = static_cast<Proxy*>(handle);
    Unfile(*proxy);
    // Must run before the id is cleared, as the cache looks pairs up by it.
    pairCache_.removeOverlappingPairsContainingProxy(proxy, dispatcher);
    // Ids start at 1: a proxy on the free list has none.
    proxy->m_uniqueId = 0;
    freeProxies_.push_back(proxy);
}

void GridBroadphase::setAabb(btBroadphaseProxy* handle, const btVector3& aabbMin, const btVector3& aabbMax,
                             btDispatcher*) {
    auto* proxy = static_cast<Proxy*>(handle);
    // Half the change in the sum of the corners is the movement of the centre: 0..2 becoming 1..3
    // gives sums 2 and 4, so a move of 1. It has to be taken before the old corners are
    // overwritten.
    const glm::vec3 move = ToVec((aabbMin + aabbMax) - (proxy->m_aabbMin + proxy->m_aabbMax)) * 0.5f;
    proxy->m_aabbMin = aabbMin;
    proxy->m_aabbMax = aabbMax;
    const Box& fat = proxy->fat;
    // Even on this early return the exact box above is already updated; only the fat box, its
    // entry and the pairs stay as they were.
    if (aabbMin.x() >= fat.min.x && aabbMin.y() >= fat.min.y && aabbMin.z() >= fat.min.z &&
        aabbMax.x() <= fat.max.x && aabbMax.y() <= fat.max.y && aabbMax.z() <= fat.max.z) {
        return;
    }
    const Box moved = FatBox(aabbMin, aabbMax, move);
    const glm::vec3 centre = (moved.min + moved.max) * 0.5f;
    // cx and cz count only while the proxy is in a cell. A box listed as wide merely for being too
    // far out is not in the same cell, so it is filed again and Cover gets another try.
    const bool sameCell = IsWide(moved) ? proxy->cell == kWide
                                        : proxy->cell != kWide && proxy->cx == CellCoordinate(centre.x) &&
                                              proxy->cz == CellCoordinate(centre.z);
    proxy->fat = moved;
    if (sameCell) {
        EntryOf(CellAt(proxy->cell), proxy->entry).fat = moved;
    } else {
        Unfile(*proxy);
        File(*proxy);
    }
    // This only adds pairs. Those the old fat box had and the new one lost remain until
    // calculateOverlappingPairs, which the flag below lets run.
    AddPairsOf(*proxy);
    refiled_ = true;
}

void GridBroadphase::getAabb(btBroadphaseProxy* proxy, btVector3& aabbMin, btVector3& aabbMax) const {
    // Gives the exact box as last set, not the fat box that queries test.
    aabbMin = proxy->m_aabbMin;
    aabbMax = proxy->m_aabbMax;
}

void GridBroadphase::rayTest(const btVector3& rayFrom, const btVector3& rayTo,
                             btBroadphaseRayCallback& rayCallback, const btVector3& aabbMin,
                             const btVector3& aabbMax) {
    // Read once, so a change the callback makes to it during the walk does not shorten this ray.
    const btScalar lambdaMax = rayCallback.m_lambda_max;
    auto test = [&](const Entry& entry) {
        // Sweeping a box along the ray equals casting a bare ray at a box grown by it: an entry
        // from 5 to 7 with a swept box of -0.5 to 0.5 becomes 4.5 to 7.5.
        btVector3 bounds[2] = {
            btVector3(entry.fat.min.x, entry.fat.min.y, entry.fat.min.z) - aabbMax,
            btVector3(entry.fat.max.x, entry.fat.max.y, entry.fat.max.z) - aabbMin,
        };
        btScalar hit = 1.0f;
        if (btRayAabb2(rayFrom, rayCallback.m_rayDirectionInverse, rayCallback.m_signs, bounds, hit, 0.0f,
                       lambdaMax)) {
            rayCallback.process(proxyAt_[entry.proxy]);
        }
    };
    const glm::vec3 from = ToVec(rayFrom);
    const glm::vec3 to = ToVec(rayTo);
    const glm::vec3 low = ToVec(aabbMin);
    const glm::vec3 high = ToVec(aabbMax);
    // Such a ray cannot be walked by column, so all cells and the wide list are tested instead.
    if (!IsFinite(from) || !IsFinite(to) || !IsFinite(low) || !IsFinite(high)) {
        ForEachCellIn(lowCx_, lowCx_ + columns_ - 1, lowCz_, lowCz_ + rows_ - 1, test);
        ForEachEntry(wide_, test);
        return;
    }
    ForEachNearSegment({from.x, from.z}, {to.x, to.z}, {low.x, low.z}, {high.x, high.z}, test);
}

void GridBroadphase::aabbTest(const btVector3& aabbMin, const btVector3& aabbMax,
                              btBroadphaseAabbCallback& callback) {
    const Box box{ToVec(aabbMin), ToVec(aabbMax)};
    ForEachNear(box.min.x, box.max.x, box.min.z, box.max.z, [&](const Entry& entry) {
        // The cells narrow the search on x and z only; this check adds height and drops neighbours
        // that do not overlap.
        if (Overlap(box, entry.fat)) callback.process(proxyAt_[entry.proxy]);
    });
}

void GridBroadphase::calculateOverlappingPairs(btDispatcher* dispatcher) {
    // Created proxies add only overlapping pairs and destroyed ones take theirs along, so pairs
    // can go stale only after a refile.
    if (!refiled_) return;
    refiled_ = false;
    btBroadphasePairArray& pairs = pairCache_.getOverlappingPairArray();
    for (int i = 0; i < pairs.size();) {
        // The proxies of thousands of pairs lie all over memory; ask for them a few pairs ahead.
        constexpr int kAhead = 8;
        if (i + kAhead < pairs.size()) {
            __builtin_prefetch(&static_cast<const Proxy*>(pairs[i + kAhead].m_pProxy0)->fat);
            __builtin_prefetch(&static_cast<const Proxy*>(pairs[i + kAhead].m_pProxy1)->fat);
        }
        auto* a = static_cast<Proxy*>(pairs[i].m_pProxy0);
        auto* b = static_cast<Proxy*>(pairs[i].m_pProxy1);
        // Judged by fat boxes, as in AddPairsOf. By exact boxes, a pair could be dropped here and
        // not added back while both proxies stay inside their fat boxes.
        if (Overlap(a->fat, b->fat)) {
            ++i;
        } else {
            // The cache moves its last pair into this place.
            pairCache_.removeOverlappingPair(a, b, dispatcher);
        }
    }
}

void GridBroadphase::getBroadphaseAabb(btVector3& aabbMin, btVector3& aabbMax) const {
    // Starts inside out so that the first proxy sets both corners; with no live proxies the result
    // stays inverted, minimum above maximum.
    Box all{glm::vec3(BT_LARGE_FLOAT), glm::vec3(-BT_LARGE_FLOAT)};
    for (const Proxy& proxy : proxies_) {
        // Destroyed proxies stay in the deque with id 0 and old boxes, which must not count.
        if (proxy.m_uniqueId == 0) continue;
        all.min = glm::min(all.min, proxy.fat.min);
        all.max = glm::max(all.max, proxy.fat.max);
    }
    aabbMin.setValue(all.min.x, all.min.y, all.min.z);
    aabbMax.setValue(all.max.x, all.max.y, all.max.z);
}

void GridBroadphase::printStats() {
    // proxies_ also holds the destroyed ones awaiting reuse, so those are subtracted.
    spdlog::info("grid broadphase: {} proxies, {} x {} cells, {} wide, {} pairs",
                 proxies_.size() - freeProxies_.size(), columns_, rows_, wide_.count,
                 pairCache_.getNumOverlappingPairs());
}

}  // namespace engine
