// The only engine source that sees every module: the calls that need them all.
#include "engine/AllModules.h"

#include "engine/animation/AnimationTypes.h"
#include "engine/audio/AudioTypes.h"
#include "engine/content/ContentTypes.h"
#include "engine/navigation/NavigationTypes.h"
#include "engine/path/PathTypes.h"
#include "engine/physics/PhysicsTypes.h"
#include "engine/render/RenderTypes.h"
#include "engine/tween/TweenTypes.h"
#include "engine/ui/UiTypes.h"

namespace engine {

void RegisterEngineTypes() {
  RegisterContentTypes();
  RegisterPhysicsTypes();
  RegisterNavigationTypes();
  RegisterTweenTypes();
  RegisterPathTypes();
  RegisterAnimationTypes();
  RegisterRenderTypes();
  RegisterUiTypes();
  RegisterAudioTypes();
}

}  // namespace engine
