#include "FuzzSupport.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <random>

#include <libxml/parser.h>
#include <libxml/xmlerror.h>

namespace linderia::fuzz {

namespace fs = std::filesystem;

namespace {

class ScratchFolder {
public:
    ScratchFolder()
    {
        std::random_device seed;
        const fs::path base = fs::temp_directory_path();
        do {
            path_ = base / ("linderia-fuzz-" + std::to_string(seed()));
        } while (!fs::create_directory(path_));
        text_ = path_.string();
    }
    ScratchFolder(const ScratchFolder&) = delete;
    ScratchFolder& operator=(const ScratchFolder&) = delete;
    ~ScratchFolder()
    {
        std::error_code ignored;
        fs::remove_all(path_, ignored);
    }

    const std::string& text() const { return text_; }

private:
    fs::path path_;
    std::string text_;
};

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "fuzz harness: %s\n", what.c_str());
    std::abort();
}

// Keeps the first error libxml2 reports; warnings (a namespace name that is not a URI, say) do not
// make a document less well-formed.
void keepFirstError(void* first, xmlErrorPtr error)
{
    auto* kept = static_cast<std::string*>(first);
    if (kept->empty() && error && error->level >= XML_ERR_ERROR && error->message)
        *kept = error->message;
}

}  // namespace

std::string_view asText(const std::uint8_t* data, std::size_t size)
{
    return {reinterpret_cast<const char*>(data), size};
}

const std::string& scratchFolder()
{
    static const ScratchFolder folder;
    return folder.text();
}

std::string writeScratchFile(const std::string& name, std::string_view bytes)
{
    const std::string path = (fs::path(scratchFolder()) / name).string();
    std::ofstream out(path, std::ios::binary | std::ios::trunc);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
    out.close();
    if (!out)
        fail("cannot write " + path);
    return path;
}

std::string fileDigest(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    if (!in)
        return "missing";
    std::uint64_t hash = 1469598103934665603ULL;
    std::uint64_t size = 0;
    for (std::istreambuf_iterator<char> it(in), end; it != end; ++it) {
        hash = (hash ^ static_cast<unsigned char>(*it)) * 1099511628211ULL;
        ++size;
    }
    return std::to_string(size) + ":" + std::to_string(hash);
}

void requireUnchanged(const std::string& path, const std::string& before, const char* reader)
{
    const std::string after = fileDigest(path);
    if (after != before)
        fail(std::string(reader) + " changed the file it read: " + before + " became " + after);
}

std::string xmlProblems(std::string_view xml)
{
    xmlParserCtxtPtr context = xmlNewParserCtxt();
    if (!context)
        fail("libxml2 cannot make a parser");
    // No network and no DTD loading; deep documents are allowed, as our own depth limit is what is
    // being tested. References are replaced, as a reader sees them: without that libxml2 checks a
    // namespace name in its escaped form, where "a&&b" becomes "a&#38;&#38;b" and is refused as a
    // URI with two fragments. The handler keeps libxml2 from printing.
    const int options = XML_PARSE_NONET | XML_PARSE_HUGE | XML_PARSE_NOENT;
    std::string problem;
    xmlSetStructuredErrorFunc(&problem, keepFirstError);
    xmlDocPtr doc = xmlCtxtReadMemory(context, xml.data(), static_cast<int>(xml.size()),
                                      "saved.xml", nullptr, options);
    xmlSetStructuredErrorFunc(nullptr, nullptr);
    const bool wellFormed = doc && context->wellFormed && context->nsWellFormed;
    if (doc)
        xmlFreeDoc(doc);
    xmlFreeParserCtxt(context);
    if (problem.empty() && !wellFormed)
        problem = "not well-formed";
    return wellFormed ? std::string() : problem;
}

}  // namespace linderia::fuzz
