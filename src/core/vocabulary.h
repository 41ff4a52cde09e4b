#pragma once
// The texts the game's behaviours use to find and recognise each other: tags, object names and the names of
// methods called by name. Every comparison is exact and case-sensitive; no text here is typed anywhere else.
#include <string_view>

namespace tags {
inline constexpr std::string_view kUntagged = "Untagged";
/// The engine's mark for the camera that renders the view; scenes set it, the game never tests it.
inline constexpr std::string_view kMainCamera = "MainCamera";
inline constexpr std::string_view kPlayer = "Player";
inline constexpr std::string_view kEnemy = "Enemy";
inline constexpr std::string_view kHuman = "Human";
inline constexpr std::string_view kEnemyRPG = "EnemyRPG";
inline constexpr std::string_view kTank = "Tank";
inline constexpr std::string_view kHeli = "Heli";
inline constexpr std::string_view kJet = "Jet";
inline constexpr std::string_view kAirCraft = "AirCraft";
inline constexpr std::string_view kSelector = "Selector";
inline constexpr std::string_view kFriend = "Friend";
inline constexpr std::string_view kMydrone = "mydrone";
inline constexpr std::string_view kAlly = "Ally";
inline constexpr std::string_view kCrowd = "Crowd";
inline constexpr std::string_view kSheild = "Sheild";
inline constexpr std::string_view kFinish = "Finish";
inline constexpr std::string_view kBullet = "Bullet";
inline constexpr std::string_view kRocket = "Rocket";
inline constexpr std::string_view kMessile = "Messile";
inline constexpr std::string_view kTargetMessile = "Target_Messile";
inline constexpr std::string_view kRPG = "RPG";
inline constexpr std::string_view kFriendTankBullet = "FriendTankBullet";
inline constexpr std::string_view kBulletEnemy = "BulletEnemy";
inline constexpr std::string_view kGrenad = "Grenad";
inline constexpr std::string_view kEnemyMessile = "messile";
inline constexpr std::string_view kMetal = "Metal";
inline constexpr std::string_view kTerrain = "Terrain";
inline constexpr std::string_view kRoad = "Road";
inline constexpr std::string_view kParticle = "Particle";

/// True for every tag the game compares against (and the engine's "Untagged" and "MainCamera"); scene data
/// with any other tag is a typo.
bool IsKnownTag(std::string_view tag);
}  // namespace tags

namespace names {
inline constexpr std::string_view kFighter = "Fighter";
inline constexpr std::string_view kMainCamera = "Main Camera";
inline constexpr std::string_view kSoundsSource = "SoundsSource";
inline constexpr std::string_view kGameManager = "GameManager";
inline constexpr std::string_view kMainMenu = "Main_Menu";
inline constexpr std::string_view kTarget1 = "Target1";
inline constexpr std::string_view kTarget2 = "Target2";
inline constexpr std::string_view kFriendTank = "FriendTank";
inline constexpr std::string_view kEnemyTank2Captain = "EnemyTank2Captain";
}  // namespace names

namespace messages {
inline constexpr std::string_view kApplyDamage = "ApplyDamage";
inline constexpr std::string_view kMissionCompleted = "MissionCompleted";
inline constexpr std::string_view kMissionFailed = "MissionFailed";
inline constexpr std::string_view kOnDead = "OnDead";
}  // namespace messages
