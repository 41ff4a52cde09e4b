/*
 * Checks a tag against a fixed table built from the header's tag constants. The table is made at
 * compile time and searched from front to back, so a lookup allocates nothing. A tag added to the
 * header stays unknown here until it is listed too.
 */
#include "core/vocabulary.h"

#include <algorithm>
#include <array>

namespace tags {

bool IsKnownTag(std::string_view tag) {
    // The array takes its size from the list, so a new tag needs one new entry and no count to
    // update.
    static constexpr std::array kKnown = {kUntagged,
                                          kMainCamera,
                                          kPlayer,
                                          kEnemy,
                                          kHuman,
                                          kEnemyRPG,
                                          kTank,
                                          kHeli,
                                          kJet,
                                          kAirCraft,
                                          kSelector,
                                          kFriend,
                                          kMydrone,
                                          kAlly,
                                          kCrowd,
                                          kSheild,
                                          kFinish,
                                          kBullet,
                                          kRocket,
                                          kMessile,
                                          kTargetMessile,
                                          kRPG,
                                          kFriendTankBullet,
                                          kBulletEnemy,
                                          kGrenad,
                                          kEnemyMessile,
                                          kMetal,
                                          kTerrain,
                                          kRoad,
                                          kParticle};
    // Compares whole texts with case: "Messile" and "messile" are two separate entries, while
    // "player" or an empty tag is not found.
    return std::find(kKnown.begin(), kKnown.end(), tag) != kKnown.end();
}

}  // namespace tags
