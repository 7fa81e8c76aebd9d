// What this module was built against, for the game to read before it calls in (see MediaBuild).
// Only the module has it: the build gives the seam's number when it is configured.

#include "platform/media/media.h"

#ifndef KA_MEDIA_SEAM
#error "KA_MEDIA_SEAM: the number the build makes from the seam's headers"
#endif
// The game's version unless the build says otherwise (a test module of another version).
#ifndef KA_MEDIA_VERSION
#define KA_MEDIA_VERSION KA_VERSION
#endif

static_assert(sizeof(KA_MEDIA_VERSION) <= sizeof(ka::MediaBuild::version), "the version does not fit");

extern "C" __attribute__((visibility("default")))
const ka::MediaBuild knockabout_media_build = {KA_MEDIA_SEAM, KA_MEDIA_VERSION};
