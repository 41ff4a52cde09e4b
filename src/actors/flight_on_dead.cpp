/*
 * Accepts the death message with an empty body that subclasses override.
 */
#include "actors/flight_on_dead.h"

void FlightOnDead::OnDead(engine::GameObject*) {}
