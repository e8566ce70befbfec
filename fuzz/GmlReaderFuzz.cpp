// The GML reader: the bytes loaded as an XML document, then read as "Cargar GML" reads them.
// The same bytes loaded from a file must load the same way and leave the file as it was, and a
// loaded document that keeps the namespace rules must save as XML that libxml2 accepts.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>

#include "FuzzSupport.h"
#include "gml/GmlReader.h"
#include "gml/ParcelFile.h"
#include "gml/XmlDocument.h"
#include "parcel/Errors.h"

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "GML reader: %s\n", what.c_str());
    std::abort();
}

// Reads the first parcel; an element without a single text ends the reading, as it ends the
// command.
void readParcel(const linderia::xml::Document& doc)
{
    linderia::GmlReading reading;
    try {
        linderia::readGml(linderia::readParcelDocument(doc, ""), reading);
    } catch (const linderia::PlatformError&) {
    }
    if (reading.MX.size() < reading.MY.size() || reading.MX.size() > reading.MY.size() + 1)
        fail("the X and Y lists are not paired");
}

// What loads is saved as it would be written to a file; unless the document broke the namespace
// rules when loaded, the text must be namespace-well-formed.
void checkSaved(const linderia::xml::Document& doc)
{
    if (doc.namespaceError())
        return;
    const std::string problems = linderia::fuzz::xmlProblems(doc.saveString());
    if (!problems.empty())
        fail("a loaded document saves as XML that is not well-formed: " + problems);
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const std::string_view bytes = linderia::fuzz::asText(data, size);
    linderia::xml::Document fromText;
    bool textLoads = true;
    try {
        fromText.loadString(bytes);
    } catch (const linderia::PlatformError&) {
        textLoads = false;
    }

    const std::string path = linderia::fuzz::writeScratchFile("parcela.gml", bytes);
    const std::string before = linderia::fuzz::fileDigest(path);
    linderia::xml::Document fromFile;
    bool fileLoads = true;
    try {
        fromFile.loadFile(path);
    } catch (const linderia::PlatformError&) {
        fileLoads = false;
    }
    linderia::fuzz::requireUnchanged(path, before, "loadFile");
    if (textLoads != fileLoads)
        fail("the text and the file of the same bytes load differently");
    if (!textLoads)
        return 0;
    readParcel(fromText);
    checkSaved(fromFile);
    return 0;
}
