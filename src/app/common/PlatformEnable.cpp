/*
 * Sets the object's active state from the Android flag alone; iOS and InstantGame are not read
 * here.
 */
#include "app/common/PlatformEnable.h"

#include "engine/GameObject.h"

void PlatformEnable::Awake() { Object().SetActive(Android); }
