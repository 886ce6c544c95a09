#pragma once

namespace platform {

// Hands the memory the allocator holds free back to the system. Worker threads (decoders,
// encoders) each allocate from an arena of their own, and an arena keeps what its thread
// freed for reuse: without this, every clip decoded and every recording encoded leaves
// tens of megabytes resident that the app no longer holds. Costs a walk of the free
// lists; meant for the moments a large user of memory has just gone.
void ReturnFreeMemory();

}  // namespace platform
