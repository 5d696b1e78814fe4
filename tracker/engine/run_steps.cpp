#include "tracker/engine/run_steps.h"

#include "platform/dos/environment.h"
#include "platform/dos/stop_point.h"
#include "tracker/engine/engine_context.h"

namespace spw {

void StepReached(const EngineContext& ctx, const char* step) { StopPoint(ctx.Sys.Env, step); }

}  // namespace spw
