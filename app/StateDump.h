#pragma once
#include "engine/core/Scene.h"
#include "engine/io/Json.h"

/// The state dump of a scene: {"scene","time","objects":[{"path","active","position",
/// "components":[{"type","enabled","fields"}]}]}, objects in hierarchy order.
engine::Json DumpScene(engine::Scene& scene, double time);
