/*
 * Each switch-on schedules Deactivat_Me by its text name, which a rename must keep matching.
 */
#include "decor/deactivate_time.h"

#include "engine/object/game_object.h"

void DeactivateTime::OnEnable() {
    Invoke("Deactivat_Me", Time_Active);
}

void DeactivateTime::Deactivat_Me() {
    gameObject().SetActive(false);
}
