#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

// Helpers shared by the fuzz targets: the input as a file on disk, a check that a reader left
// that file as it found it, and the well-formedness of what a writer produced.
namespace linderia::fuzz {

// The bytes of one fuzz input as text.
std::string_view asText(const std::uint8_t* data, std::size_t size);

// A folder of this process under the system's temporary folder, made on first use and removed
// when the process ends; every target writes its inputs there.
const std::string& scratchFolder();

// Writes `bytes` as the whole file `name` of the scratch folder and returns its full path.
// Aborts when the file cannot be written, as nothing would be tested then.
std::string writeScratchFile(const std::string& name, std::string_view bytes);

// A digest of the file's bytes (its size and FNV-1a hash); equal digests for equal contents.
std::string fileDigest(const std::string& path);

// Aborts with a message naming `reader` when the file's digest is no longer `before`: a reader
// must never change the file it reads.
void requireUnchanged(const std::string& path, const std::string& before, const char* reader);

// Empty when `xml` is well-formed and namespace-well-formed XML as libxml2 reads it (without
// network or DTD loading); otherwise libxml2's first complaint.
std::string xmlProblems(std::string_view xml);

}  // namespace linderia::fuzz
