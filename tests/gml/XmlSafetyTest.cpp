// Loading a document never reads anything but the file itself: no DTD, no external entity, no
// XInclude, no network, and no entity expansion beyond the predefined and character references.
#include <string>
#include <utility>
#include <vector>

#include <gtest/gtest.h>
#if !defined(_WIN32)
#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>
#endif

#include "gml/XmlDocument.h"
#include "support/TempFolder.h"
#include "support/XmlValues.h"

namespace linderia::xml {
namespace {

// Marker text that no test puts in the XML it loads, so finding it in a result proves that another
// file was read.
constexpr const char* kSecret = "CONTENIDO-SECRETO-7f3a";

class XmlSafety : public ::testing::Test {
protected:
    // Runs anew for each test. The folder member is already built here, because member
    // initializers run before the constructor body.
    XmlSafety()
    {
        write("secreto.txt", kSecret);
        // This DTD can leak the marker in two ways: through the entity "interna" and through a
        // default value for the attribute "extra" of "raiz", which would appear without any
        // reference in the document.
        write("definiciones.dtd", std::string("<!ENTITY interna \"") + kSecret +
                                      "\"><!ATTLIST raiz extra CDATA \"" + kSecret + "\">");
    }

    std::string write(const std::string& name, const std::string& bytes) const
    {
        return folder_.write(name, bytes);
    }

    std::string path(const std::string& name) const { return folder_.file(name); }

    // Loads the document from a file of the folder and gives everything that can be read of it:
    // its saved text, the root's attribute "extra" and the value of its element "a".
    std::string everythingRead(const std::string& text) const
    {
        Document doc;
        doc.loadFile(write("entrada.gml", text));
        std::string all = doc.saveString();
        if (const pugi::xml_node root = buscaNodo("raiz", doc))
            all += root.attribute("extra").value();
        if (const pugi::xml_node a = buscaNodo("a", doc))
            all += test::readValue(a).value_or("");
        return all;
    }

    test::TempFolder folder_{"linderia-xmlsafe-"};
};

TEST_F(XmlSafety, LocalFilesNamedByTheDocumentAreNeverRead)
{
    const std::string secret = path("secreto.txt");
    const std::string dtd = path("definiciones.dtd");
    // Each case names an existing file, either the secret itself or the DTD that carries the
    // marker.
    const std::vector<std::pair<const char*, std::string>> documents = {
        {"external entity", "<!DOCTYPE raiz [<!ENTITY xxe SYSTEM \"file://" + secret +
                                "\">]><raiz><a>&xxe;</a></raiz>"},
        {"external entity by relative name",
         "<!DOCTYPE raiz [<!ENTITY xxe SYSTEM \"secreto.txt\">]><raiz><a>&xxe;</a></raiz>"},
        {"external DTD", "<!DOCTYPE raiz SYSTEM \"" + dtd + "\"><raiz><a>&interna;</a></raiz>"},
        {"parameter entity",
         "<!DOCTYPE raiz [<!ENTITY % p SYSTEM \"" + dtd + "\"> %p;]><raiz><a>&interna;</a></raiz>"},
        {"XInclude", "<raiz xmlns:xi=\"http://www.w3.org/2001/XInclude\"><a><xi:include href=\"" +
                         secret + "\" parse=\"text\"/></a></raiz>"},
    };
    for (const auto& [name, text] : documents) {
        std::string read;
        // The error text goes through the same check, so a message that quoted the file's content
        // would fail the case too.
        try {
            read = everythingRead(text);
        } catch (const std::exception& error) {
            read = error.what();  // refusing the document is as safe as ignoring the reference
        }
        EXPECT_EQ(read.find(kSecret), std::string::npos) << "in case " << name << ": " << read;
    }
}

TEST_F(XmlSafety, EntityBombIsReadWithoutExpansion)
{
    std::string laughs = "<!DOCTYPE raiz [<!ENTITY l0 \"jajajajajajajajajaja\">";
    for (int level = 1; level <= 12; ++level) {
        laughs += "<!ENTITY l" + std::to_string(level) + " \"";
        for (int copy = 0; copy < 10; ++copy)
            laughs += "&l" + std::to_string(level - 1) + ";";
        laughs += "\">";
    }
    laughs += "]><raiz><a>&l12;</a></raiz>";

    const std::string read = everythingRead(laughs);
    EXPECT_NE(read.find("&amp;l12;"), std::string::npos) << read;
    EXPECT_EQ(read.find("jaja"), std::string::npos) << read;
    EXPECT_LT(read.size(), laughs.size());
}

// The listener is written with POSIX sockets; the Windows build leaves the test out, and its
// libxml2 is built without any network client.
#if !defined(_WIN32)
// A TCP port on the loopback that listens, and tells whether anybody connected.
class LoopbackListener {
public:
    LoopbackListener()
    {
        fd_ = ::socket(AF_INET, SOCK_STREAM | SOCK_NONBLOCK, 0);
        sockaddr_in address{};
        address.sin_family = AF_INET;
        address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t length = sizeof address;
        auto* generic = reinterpret_cast<sockaddr*>(&address);
        if (fd_ < 0 || ::bind(fd_, generic, length) != 0 || ::listen(fd_, 4) != 0 ||
            ::getsockname(fd_, generic, &length) != 0) {
            return;
        }
        port_ = ntohs(address.sin_port);
    }
    LoopbackListener(const LoopbackListener&) = delete;
    LoopbackListener& operator=(const LoopbackListener&) = delete;
    ~LoopbackListener()
    {
        if (fd_ >= 0)
            ::close(fd_);
    }

    int port() const { return port_; }

    bool anyoneConnected() const
    {
        pollfd waiting{fd_, POLLIN, 0};
        return ::poll(&waiting, 1, 100) > 0;
    }

private:
    int fd_ = -1;
    int port_ = 0;
};

TEST_F(XmlSafety, NoNetworkAccess)
{
    const LoopbackListener listener;
    if (listener.port() == 0)
        GTEST_SKIP() << "no loopback socket here";
    const std::string url = "http://127.0.0.1:" + std::to_string(listener.port());

    const std::string read =
        everythingRead("<!DOCTYPE raiz SYSTEM \"" + url + "/a.dtd\" [<!ENTITY red SYSTEM \"" + url +
                       "/b.txt\">]><raiz xmlns:xi=\"http://www.w3.org/2001/XInclude\"><a>&red;</a>"
                       "<xi:include href=\"" +
                       url + "/c.xml\"/></raiz>");

    EXPECT_FALSE(listener.anyoneConnected());
    EXPECT_NE(read.find("&amp;red;"), std::string::npos) << read;
}

#endif
}  // namespace
}  // namespace linderia::xml
