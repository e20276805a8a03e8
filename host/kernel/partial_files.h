// Files that are written beside their place and renamed into it when complete. None is left behind:
// a signal that ends the program removes those it holds, and a later write of the same file removes
// those of writers that have ended without one.
#pragma once

#include <filesystem>
#include <string>

namespace vyx::host {

/// Creates a hidden file beside `target`, open for writing on the descriptor that it answers (-1,
/// with errno, when it cannot), and sets `path` to its name. First it removes what writers of the
/// same target that are gone have left. Until `release_partial_file`, the program holds the file.
int create_partial_file(const std::filesystem::path& target, std::string& path);

/// The file has been renamed into place, or removed.
void release_partial_file(const std::string& path);

/// Removes the partial files of `target` that no live writer holds.
void remove_abandoned_partial_files(const std::filesystem::path& target);

/// Has the signals that end the program remove the partial files first. Whoever handles them
/// afterwards keeps doing so, as this passes each signal on to the handler it found.
void remove_partial_files_on_signals();

}  // namespace vyx::host
