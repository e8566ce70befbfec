#include "check/detail/SourceText.h"

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <utility>

#include "sys/Files.h"

namespace linderia::check {

namespace {

// The checksum reads the text in blocks of four 8-byte words, one to each of four lanes; a lane
// takes a word by xor-ing it in and multiplying by an odd constant. Both steps undo, so a lane
// that took one different word ends different, and so does the sum that folds the lanes together.
constexpr std::size_t kBlock = 32;
constexpr std::uint64_t kOdd = 0x9E3779B97F4A7C15ULL;
constexpr std::uint64_t kStart[4] = {0x243F6A8885A308D3ULL, 0x13198A2E03707344ULL,
                                     0xA4093822299F31D0ULL, 0x082EFA98EC4E6C89ULL};

std::uint64_t wordAt(const char* bytes)
{
    std::uint64_t word = 0;
    std::memcpy(&word, bytes, sizeof word);
    return word;
}

// Takes the whole blocks of `size` bytes, a multiple of kBlock.
void takeBlocks(std::uint64_t (&lanes)[4], const char* bytes, std::size_t size)
{
    for (std::size_t at = 0; at < size; at += kBlock) {
        for (std::size_t lane = 0; lane < 4; ++lane)
            lanes[lane] = (lanes[lane] ^ wordAt(bytes + at + 8 * lane)) * kOdd;
    }
}

// Takes the last bytes, fewer than a block, and the text's length, and folds the lanes.
std::uint64_t finish(std::uint64_t (&lanes)[4], const char* tail, std::size_t size,
                     std::size_t total)
{
    char block[kBlock] = {};
    std::memcpy(block, tail, size);
    takeBlocks(lanes, block, kBlock);
    std::uint64_t sum = total;
    for (const std::uint64_t lane : lanes)
        sum = (sum ^ lane) * kOdd;
    return sum ^ (sum >> 29);
}

void startLanes(std::uint64_t (&lanes)[4])
{
    std::copy(std::begin(kStart), std::end(kStart), lanes);
}

// A file is read again in pieces of this size, a whole number of blocks.
constexpr std::size_t kPiece = std::size_t{256} << 10;

}  // namespace

std::uint64_t checksumOf(std::string_view text)
{
    std::uint64_t lanes[4];
    startLanes(lanes);
    const std::size_t whole = text.size() - text.size() % kBlock;
    takeBlocks(lanes, text.data(), whole);
    return finish(lanes, text.data() + whole, text.size() - whole, text.size());
}

SourceText::Reader::Reader(std::string_view bytes) : unread_(bytes) {}

SourceText::Reader::Reader(const FileReading& file) : file_(&file)
{
    startLanes(state_);
    // Never waits on a named pipe put where the file was: it is not the same file.
    descriptor_ = sys::openForReading(file.path, true);
    sys::FileStatus status;
    failed_ = descriptor_ < 0 || !sys::statusOf(descriptor_, status) || !status.regular ||
              static_cast<std::size_t>(status.size) != file.size;
    if (!failed_)
        piece_ = std::make_unique<char[]>(kPiece);
}

SourceText::Reader::~Reader()
{
    if (descriptor_ >= 0)
        sys::closeFile(descriptor_);
}

// Reads the file's next piece into piece_, taking it into the checksum; at the end, compares the
// checksum and the length with the first reading's. False when nothing more is to be read.
bool SourceText::Reader::refill()
{
    if (failed_ || descriptor_ < 0)
        return false;
    std::size_t filled = 0;
    while (filled < kPiece) {
        const std::ptrdiff_t count =
            sys::readSome(descriptor_, piece_.get() + filled, kPiece - filled);
        if (count < 0 && errno == EINTR)
            continue;
        if (count < 0) {
            failed_ = true;
            return false;
        }
        if (count == 0)
            break;
        filled += static_cast<std::size_t>(count);
    }
    done_ += filled;
    // Longer than it was: not the same text, and not read to its end.
    if (done_ > file_->size) {
        failed_ = true;
        return false;
    }
    if (filled == kPiece) {
        takeBlocks(state_, piece_.get(), filled);
    } else {
        const std::size_t whole = filled - filled % kBlock;
        takeBlocks(state_, piece_.get(), whole);
        failed_ = done_ != file_->size ||
                  finish(state_, piece_.get() + whole, filled - whole, done_) != file_->checksum;
        sys::closeFile(std::exchange(descriptor_, -1));
    }
    unread_ = std::string_view(piece_.get(), filled);
    return filled > 0 && !failed_;
}

std::size_t SourceText::Reader::read(char* buffer, std::size_t length)
{
    if (unread_.empty() && file_)
        refill();
    const std::size_t count = std::min(length, unread_.size());
    if (count == 0)
        return 0;  // a file that could not be read again has no bytes to point at
    std::memcpy(buffer, unread_.data(), count);
    unread_.remove_prefix(count);
    return count;
}

bool SourceText::Reader::intact()
{
    if (!file_)
        return true;
    while (refill()) {
    }
    // A file whose length is a whole number of pieces ends with an empty read, which checks it.
    return !failed_;
}

SourceText::Reader SourceText::reader() const
{
    return file_ ? Reader(*file_) : Reader(bytes_);
}

std::optional<SourceText::Whole> SourceText::whole() const
{
    if (!file_)
        return Whole{bytes_, {}};
    Whole whole{{}, xml::TextBuffer(file_->size)};
    Reader reader = this->reader();
    std::size_t filled = 0;
    while (filled < file_->size) {
        const std::size_t count = reader.read(whole.held.data() + filled, file_->size - filled);
        if (count == 0)
            break;
        filled += count;
    }
    if (filled != file_->size || !reader.intact())
        return std::nullopt;
    whole.bytes = std::string_view(whole.held.data(), filled);
    return whole;
}

}  // namespace linderia::check
