/*
 * Keeps one Flash routine running at a time: LateUpdate clears Once before starting it, and the
 * routine sets Once again after its wait, then swaps the lights.
 */
#include "actors/ambulance_lights.h"

void AmbulanceLights::Start() {
    Once = true;
}

void AmbulanceLights::LateUpdate() {
    if (!Once) return;
    Once = false;
    StartRoutine(Flash());
}

engine::Routine AmbulanceLights::Flash() {
    co_await engine::Wait(kFlashSeconds);
    Once = true;
    const bool second = LightBool;
    LightBool = !LightBool;
    if (Light1) Light1->SetActive(!second);
    if (Light2) Light2->SetActive(second);
}
