// The private folder that holds "base.tga" and the converter's output.
#pragma once

#include <string>

namespace PluginLaunch {

// <temporary directory>/BW-VOQ-Orvik/<process id>: both folders are created
// for the user alone when missing and refused when anybody else could enter
// them, so two editors of one user, or of two users, never share files. In a
// temporary directory that other users share, a "BW-VOQ-Orvik" that is not
// the user's own gives way to "BW-VOQ-Orvik-<user id>". The folders of this
// user's editors that have ended are swept at the process's first call that
// finds the folder above, and the process's folder is removed when the module
// is unloaded or the process ends. Empty when no folder can be had.
std::string ConverterTempFolder();

// Removes the files the plug-in and the converter leave in `folder`, this
// process's own (regular files whose names do not start with "."; links are
// left alone, never followed), then the folder and the one above it when that
// empties them.
void RemoveOwnFolder(const std::string& folder);

// Removes from `usersFolder` the folders of processes that no longer exist:
// only real folders named by a process id, owned by this user and private to it.
void SweepEndedProcessesFolders(const std::string& usersFolder);

// Keeps `folder`, this process's own, for RemoveTempFoldersOfThisProcess.
void RemoveAtModuleUnload(const std::string& folder);

}  // namespace PluginLaunch
