/*
 * Copies the value unclamped into the mover's speed; without a mover it is dropped.
 */
#include "decor/demo3_speed_control.h"

#include "actors/bezier_random_spline.h"

void Demo3SpeedControl::ChangeSpeed(float value) {
    if (BezierRandomSpline* spline = motionControl.get()) spline->speed = value;
}
