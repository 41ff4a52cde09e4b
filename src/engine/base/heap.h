#pragma once
// The process's heap as the system sees it.

namespace engine {

/// Sets how the C heap serves large blocks; call once at the start of the process, before any thread starts.
/// Does nothing where the C library has no such setting.
void ConfigureHeap();

/// Gives the whole free pages of the C heap back to the system, so that memory freed after a load or by
/// dropped GPU copies stops counting in the process's resident size. Takes about a millisecond; call it after
/// large frees, not every frame. Does nothing where the C library cannot do it.
void TrimHeap();

}  // namespace engine
