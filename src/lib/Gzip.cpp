/*
 * Wraps zlib for whole strings in memory. Gunzip inflates in chunks, since the final size isn't
 * known beforehand, and checks the limit as it goes; Gzip sizes its buffer up front and compresses
 * in one call. Once initialised, a stream is ended on each way out, or zlib's internal state would
 * leak.
 */
#include "lib/Gzip.h"

#include <zlib.h>

#include <stdexcept>

namespace Lib {

std::optional<std::string> Gunzip(std::string_view compressed, size_t maxOutputBytes) {
    // Zeroed fields select zlib's default allocator.
    z_stream stream{};
    // 32 + 15: detect the gzip or zlib header, largest window.
    if (inflateInit2(&stream, 32 + 15) != Z_OK)
        return std::nullopt;
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(compressed.data()));
    stream.avail_in = static_cast<uInt>(compressed.size());

    std::string output;
    char chunk[16384];
    int result = Z_OK;
    // Ends at the end of the first stream; bytes after it are not looked at.
    while (result != Z_STREAM_END) {
        stream.next_out = reinterpret_cast<Bytef*>(chunk);
        stream.avail_out = sizeof chunk;
        result = inflate(&stream, Z_NO_FLUSH);
        if (result != Z_OK && result != Z_STREAM_END) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        const size_t produced = sizeof chunk - stream.avail_out;
        // Tested before appending, so the output never exceeds the limit; output of exactly the
        // limit passes.
        if (output.size() + produced > maxOutputBytes) {
            inflateEnd(&stream);
            return std::nullopt;
        }
        output.append(chunk, produced);
        if (result == Z_OK && produced == 0 && stream.avail_in == 0) { // truncated input
            inflateEnd(&stream);
            return std::nullopt;
        }
    }
    inflateEnd(&stream);
    return output;
}

std::string Gzip(std::string_view bytes) {
    z_stream stream{};
    // 16 + 15: a gzip header, largest window.
    if (deflateInit2(&stream, Z_DEFAULT_COMPRESSION, Z_DEFLATED, 16 + 15, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        throw std::runtime_error("gzip initialisation failed");
    // deflateBound needs the initialised stream. The buffer has to hold the whole result, as the
    // single Z_FINISH call has no second round.
    std::string output(deflateBound(&stream, static_cast<uLong>(bytes.size())) + 32, '\0');
    stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
    stream.avail_in = static_cast<uInt>(bytes.size());
    stream.next_out = reinterpret_cast<Bytef*>(output.data());
    stream.avail_out = static_cast<uInt>(output.size());
    const int result = deflate(&stream, Z_FINISH);
    deflateEnd(&stream);
    if (result != Z_STREAM_END)
        throw std::runtime_error("gzip compression failed");
    // total_out stays readable after deflateEnd, which frees only the internal state.
    output.resize(stream.total_out);
    return output;
}

} // namespace Lib
