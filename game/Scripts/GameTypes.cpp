#include "Scripts/GameTypes.h"

void RegisterGameTypes() {}
