#pragma once

namespace linderia {

// The program's version, such as "1.0.0".
const char* programVersion();

// The data folder (templates, help, schemas) chosen when the programs were built, absolute.
const char* configuredDataFolder();

// Where the installation puts the data folder relative to the folder of the programs, such as
// "../share/linderia".
const char* dataFolderFromPrograms();

}  // namespace linderia
