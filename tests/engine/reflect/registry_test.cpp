// The registry as data, automation and calls by name use it.
#include <gtest/gtest.h>

#include "engine/reflect/registry.h"
#include "engine/runtime/runtime.h"

namespace {

using engine::Behaviour;
using engine::DecodeContext;
using engine::Json;
using engine::Runtime;

enum class Mode { Patrol, Attack };

struct Challenge {
    std::string text;
    int target = 0;
};

// The fixture registers no record for this struct, so the tests hand it to ApplyDamage as a C++
// value through SendMessage and not as data.
struct DamagePackage {
    float damage = 0.0f;
};

// The fixture registers the fields from flag through peer, between them covering scalars, text,
// vectors, an enum, lists, a record and references. received and pings stay unregistered; the
// tests read them directly to see which methods ran.
class Sample : public Behaviour {
  public:
    void ApplyDamage(DamagePackage package) { received += package.damage; }
    void SetSpeed(float value) { speed = value; }
    void Ping() { ++pings; }

    bool flag = false;
    int count = 0;
    float speed = 1.0f;
    std::string label;
    glm::vec3 offset{0.0f};
    glm::vec4 color{1.0f};
    Mode mode = Mode::Patrol;
    std::vector<int> steps;
    std::vector<Challenge> challenges;
    engine::Ref<engine::GameObject> target;
    engine::Ref<Sample> peer;
    float received = 0.0f;
    int pings = 0;
    // Shared by the whole process, unlike the fixture's members, so a test that writes it has to
    // put it back to 0.
    static inline int Total_Kills = 0;
};

class Other : public Behaviour {};

// GoogleTest builds a new fixture for each test, so every test starts with its own runtime,
// registry and one "holder" object that carries one Sample.
class RegistryTest : public ::testing::Test {
  protected:
    RegistryTest() {
        auto& registry = runtime.registry();
        registry.Enum<Mode>("Mode", {{"Patrol", Mode::Patrol}, {"Attack", Mode::Attack}});
        registry.Record<Challenge>("Challenges")
            .Field("text", &Challenge::text)
            .Field("target", &Challenge::target);
        registry.Class<Sample>("Sample")
            .Field("flag", &Sample::flag)
            .Field("count", &Sample::count)
            .Field("speed", &Sample::speed)
            .Field("label", &Sample::label)
            .Field("offset", &Sample::offset)
            .Field("color", &Sample::color)
            .Field("mode", &Sample::mode)
            .Field("steps", &Sample::steps)
            .Field("challenges", &Sample::challenges)
            .Field("target", &Sample::target)
            .Field("peer", &Sample::peer)
            .Method("ApplyDamage", &Sample::ApplyDamage)
            .Method("SetSpeed", &Sample::SetSpeed)
            .Method("Ping", &Sample::Ping);
        registry.Class<Other>("Other");
        registry.Static("Sample.Total_Kills", &Sample::Total_Kills);
        // The name matters: the round trip test reaches this object's Sample through the path
        // "/holder".
        object = &runtime.CreateObject("holder");
        sample = &object->AddComponent<Sample>();
    }
    // Decodes the value straight into the sample, as loading data would, and hands back the
    // decoder's message when asked. The field must be a registered name, because the result of
    // FindField is used without a null check.
    bool Set(const std::string& field, const Json& value, std::string* error = nullptr) {
        DecodeContext context(runtime);
        context.self = object;
        const bool ok = sample->classInfo()->FindField(field)->decode(sample, value, context);
        if (error) *error = context.error;
        return ok;
    }
    // Encodes the field back to Json, so a test can compare it with its input in the same form.
    Json Get(const std::string& field) {
        return sample->classInfo()->FindField(field)->encode(sample, runtime);
    }

    Runtime runtime;
    engine::GameObject* object = nullptr;
    Sample* sample = nullptr;
};

TEST_F(RegistryTest, EveryFieldTypeRoundTripsThroughData) {
    // Has to exist before the cases run: the target is looked up while it is decoded, and a path
    // that leads nowhere is refused.
    runtime.CreateObject("Enemy");
    // The fractions are ones a float holds exactly, such as 2.5 and 0.25. A value like 0.1 would
    // change when narrowed to float and fail the exact comparison below.
    const std::vector<std::pair<std::string, Json>> cases = {
        {"flag", true},
        {"count", 7},
        {"speed", 2.5},
        {"label", "Mission 1"},
        {"offset", Json::array({1.0, 2.0, 3.0})},
        {"color", Json::array({0.25, 0.5, 0.75, 1.0})},
        {"mode", "Attack"},
        {"steps", Json::array({3, 6, 9})},
        {"challenges", Json::parse(R"([{"text": "Kill 5 soldiers", "target": 5}])")},
        {"target", "/Enemy"},
        {"peer", "/holder"},
    };
    for (const auto& [field, value] : cases) {
        std::string error;
        EXPECT_TRUE(Set(field, value, &error)) << field << ": " << error;
        EXPECT_EQ(Get(field), value) << field;
    }
}

TEST_F(RegistryTest, AValueOfTheWrongShapeIsRefusedAndLeavesTheField) {
    // Several cases are nearly right, which is where a partial write would show. In steps the 1 is
    // valid and "two" is not, so the list must stay empty and not end up holding just the 1.
    const std::vector<std::pair<std::string, Json>> cases = {
        {"flag", 1},
        {"count", 2.5},
        {"speed", "fast"},
        {"offset", Json::array({1.0, 2.0})},
        {"mode", "Retreat"},
        {"steps", Json::array({1, "two"})},
        {"challenges", Json::parse(R"([{"txt": "typo"}])")},
        {"target", "/Nowhere"},
        {"peer", "/holder/missing"},
    };
    for (const auto& [field, value] : cases) {
        const Json before = Get(field);
        std::string error;
        EXPECT_FALSE(Set(field, value, &error)) << field;
        EXPECT_FALSE(error.empty()) << field;
        EXPECT_EQ(Get(field), before) << field;
    }
    std::string error;
    // This path does resolve, but the object carries no Sample, so the error must be about the
    // component and not about the path.
    runtime.CreateObject("bare");
    EXPECT_FALSE(Set("peer", "/bare", &error));
    EXPECT_NE(error.find("no such component"), std::string::npos);
}

TEST_F(RegistryTest, MessagesReachEveryReceiverAndNobodyAnsweringIsSilent) {
    // Two receivers of the same class on one object, so a send that stopped at the first match
    // would leave second.received at 0.
    auto& second = object->AddComponent<Sample>();
    object->AddComponent<Other>();
    runtime.SendMessage(*object, "ApplyDamage", DamagePackage{0.25f});
    EXPECT_FLOAT_EQ(sample->received, 0.25f);
    EXPECT_FLOAT_EQ(second.received, 0.25f);
    // No expectation follows, because returning normally is the whole check.
    runtime.SendMessage(*object, "NoSuchMethod");
    runtime.SendMessage(*object, "SetSpeed", 3);  // an int reaches a float parameter
    EXPECT_FLOAT_EQ(sample->speed, 3.0f);
    runtime.SendMessage(*object, "SetSpeed", std::string("fast"));  // logged, ignored
    EXPECT_FLOAT_EQ(sample->speed, 3.0f);
}

TEST_F(RegistryTest, MethodsAndStaticsAreReachableByName) {
    const engine::ClassInfo* type = runtime.registry().FindClass("Sample");
    ASSERT_NE(type, nullptr);
    DecodeContext context(runtime);
    EXPECT_TRUE(type->FindMethod("SetSpeed")->callWithData(*sample, 4.5, context));
    EXPECT_FLOAT_EQ(sample->speed, 4.5f);
    EXPECT_FALSE(type->FindMethod("SetSpeed")->callWithData(*sample, "x", context));
    // Ping takes no argument, so null stands for the empty argument.
    EXPECT_TRUE(type->FindMethod("Ping")->callWithData(*sample, nullptr, context));
    EXPECT_EQ(sample->pings, 1);
    // Statics are looked up on the registry by their full dotted name, not through the ClassInfo.
    const engine::StaticInfo* kills = runtime.registry().FindStatic("Sample.Total_Kills");
    ASSERT_NE(kills, nullptr);
    EXPECT_TRUE(kills->decode(12, context));
    EXPECT_EQ(Sample::Total_Kills, 12);
    EXPECT_EQ(kills->encode(runtime), 12);
    // Undoes the 12 written above, since the static outlives this test's runtime.
    Sample::Total_Kills = 0;
    // Class names are matched with regard to case.
    EXPECT_EQ(runtime.registry().FindClass("sample"), nullptr);
}

TEST_F(RegistryTest, EveryBehaviourAndItsObjectCanBeSwitchedOnAndOffByName) {
    Other& other = object->AddComponent<Other>();
    const engine::MethodInfo* setEnabled = runtime.registry().FindClass("Other")->FindMethod("SetEnabled");
    ASSERT_NE(setEnabled, nullptr) << "a class that registers no methods still answers SetEnabled";
    DecodeContext context(runtime);
    EXPECT_TRUE(setEnabled->callWithData(other, false, context));
    EXPECT_FALSE(other.enabled());
    EXPECT_FALSE(setEnabled->callWithData(other, "off", context));
    EXPECT_FALSE(other.enabled());
    // Invoke takes a C++ value, where callWithData takes Json and a context to decode it with.
    setEnabled->Invoke(other, true);
    EXPECT_TRUE(other.enabled());
    EXPECT_TRUE(sample->enabled()) << "only the receiver changes";

    // Called on a component, but it switches the object that owns it, hence the check on
    // activeSelf.
    const engine::MethodInfo* setActive = runtime.registry().FindClass("Other")->FindMethod("SetActive");
    ASSERT_NE(setActive, nullptr);
    EXPECT_TRUE(setActive->callWithData(other, false, context));
    EXPECT_FALSE(object->activeSelf());
    // An int is accepted for the bool parameter here, while the flag field refuses a 1 that comes
    // as data.
    setActive->Invoke(other, 1);
    EXPECT_TRUE(object->activeSelf());
}

}  // namespace
