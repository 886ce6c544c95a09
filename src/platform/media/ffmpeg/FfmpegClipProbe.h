#pragma once

#include "platform/media/ClipProbe.h"

namespace platform {

// The probe behind the app's downloads: libavformat and libavcodec, the same libraries the
// players decode with, so "playable" means what the players will find.
ClipProbe CreateFfmpegClipProbe();

}  // namespace platform
