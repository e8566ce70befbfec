/*
 * Sends text to the C streams, either at once or gathered in a buffer that flush() writes and
 * empties for reuse.
 */
#include "cli/StandardStreams.h"

#include <QByteArray>
#include <cstdio>

namespace linderia::cli {

void printOut(const QString& text)
{
    const QByteArray bytes = text.toUtf8();
    std::fwrite(bytes.constData(), 1, static_cast<std::size_t>(bytes.size()), stdout);
}

void printErr(const std::string& text)
{
    std::fputs(text.c_str(), stderr);
    std::fputc('\n', stderr);
}

ChunkedOutput::ChunkedOutput()
{
    // The spare 256 bytes let a short piece cross the 64 KB mark without a reallocation.
    text_.reserve(kChunkBytes + 256);
}

ChunkedOutput::~ChunkedOutput()
{
    flush();
}

void ChunkedOutput::flush()
{
    std::fwrite(text_.data(), 1, text_.size(), stdout);
    text_.clear();
}

}  // namespace linderia::cli
