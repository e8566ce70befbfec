// The checker: the bytes checked as one GML file, as "linderia-cli comprobar" checks it. Nothing
// may crash or throw, and a text that libxml2 refuses as XML (not well-formed, or breaking the
// namespace rules) must give at least one Error: the cadastre parses with such a reader first.
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "FuzzSupport.h"
#include "check/GmlCheck.h"
#include "check/detail/SchemaCheck.h"

namespace {

[[noreturn]] void fail(const std::string& what)
{
    std::fprintf(stderr, "GML check: %s\n", what.c_str());
    std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    static const bool catalogChosen = [] {
        linderia::check::CadastralSchema::useCatalog(LINDERIA_DATA_DIR "/schemas/catalog.xml");
        return true;
    }();
    (void)catalogChosen;
    const std::string_view bytes = linderia::fuzz::asText(data, size);
    std::vector<linderia::check::Finding> findings;
    try {
        findings = linderia::check::checkGml({{"parcela.gml", std::string(bytes)}});
    } catch (const std::exception& error) {
        fail(std::string("the check threw: ") + error.what());
    }
    const std::string refused = linderia::fuzz::xmlProblems(bytes);
    if (refused.empty())
        return 0;
    for (const linderia::check::Finding& finding : findings) {
        if (finding.severity == linderia::check::Severity::Error)
            return 0;
    }
    fail("libxml2 refuses the text (" + refused + ") but the check finds no error");
}
