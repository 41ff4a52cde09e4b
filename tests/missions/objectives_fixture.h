#pragma once
// The mission scene of core/mission_fixture.h plus what the mission pieces need: labels, the mission clock,
// ground units, and resets of the statics these pieces share across tests.
#include <string>

#include "actors/enemy_ai.h"
#include "core/mission_fixture.h"
#include "engine/object/game_object.h"
#include "engine/object/transform.h"
#include "engine/physics/box_collider.h"
#include "engine/ui/text.h"
#include "game_statics.h"
#include "missions/set_timer_text.h"

class ObjectivesFixture : public MissionFixture {
  protected:
    ObjectivesFixture() { ResetStatics(); }
    ~ObjectivesFixture() override { ResetStatics(); }

    static void ResetStatics() { ResetGameStatics(); }

    /// A text label, under `parent` when one is given.
    engine::Text& Label(const std::string& name, engine::GameObject* parent = nullptr,
                        const std::string& text = "") {
        engine::GameObject& object = runtime->CreateObject(name, parent ? &parent->transform() : nullptr);
        auto& label = object.AddComponent<engine::Text>();
        label.text = text;
        return label;
    }

    /// A ground unit with a 2-unit box; it starts (and takes the challenge board) on the next frame.
    EnemyAI& Unit(const std::string& tag, glm::vec3 position = glm::vec3(0.0f)) {
        engine::GameObject& object = runtime->CreateObject("Unit");
        object.SetTag(tag);
        object.transform().SetPosition(position);
        object.AddComponent<engine::BoxCollider>().SetSize(glm::vec3(2.0f));
        return object.AddComponent<EnemyAI>();
    }

    /// Frames of a quarter second: every sum of them is exact in single precision.
    void QuarterFrames(int count) {
        for (int i = 0; i < count; ++i)
            runtime->Frame(kQuarter);
    }
    static constexpr float kQuarter = 0.25f;
};
