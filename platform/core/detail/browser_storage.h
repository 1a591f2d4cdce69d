#pragma once
// In a browser the data folder is the page's IndexedDB, mirrored in memory:
// a write becomes durable when the mirror has been written back. No-op on
// the desktop, where the file system is durable by itself.

namespace platform::detail {

// Starts writing the data folder back to the browser's storage.
void persistDataFolder();

}  // namespace platform::detail
