/*
 * Stores text in files, plain or AES-encrypted, by writing a synced twin beside the target and
 * then replacing the target from it. Encrypted files carry one version byte ahead of the cipher
 * text, and reading undoes the same steps. The key is derived on first use and then cached in
 * static state, so the secret source has to be set before the first encrypted read or write;
 * SetUnitTestBundleId clears the cache.
 */
#include "platform/storage/JSON.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <fstream>
#include <sstream>
#include <system_error>

#include "engine/Application.h"
#include "engine/AtomicFile.h"
#include "lib/Aes256Cbc.h"
#include "lib/Sha256.h"

namespace Velmora {

namespace {

// The same for every file: the format fixes it.
const std::string InitializationVector("\x9c\x4e\x2b\x6a\x58\xd4\xf2\xa6\xb8\xc9\x4e\x6d\x2a\x5f\x8b\x4c", 16);
constexpr char FormatVersion = 1;

// Written and synced before anything replaces the target from it.
void WriteSynced(const std::filesystem::path& path, std::string_view content) {
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) {
        throw std::system_error(errno, std::generic_category(), "cannot create " + path.string());
    }
    size_t written = 0;
    // A write may take only part of the content, so the loop goes on from what was accepted; an
    // interrupted call is simply repeated.
    while (written < content.size()) {
        const ssize_t n = ::write(fd, content.data() + written, content.size() - written);
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n < 0) {
            // Saved first, because close may change errno.
            const int error = errno;
            ::close(fd);
            throw std::system_error(error, std::generic_category(), "cannot write " + path.string());
        }
        written += static_cast<size_t>(n);
    }
    const bool synced = ::fsync(fd) == 0;
    const int error = errno;
    // close stands first in the condition so that the descriptor is released even when the sync
    // failed.
    if (::close(fd) != 0 || !synced) {
        throw std::system_error(error, std::generic_category(), "cannot sync " + path.string());
    }
}

// "a.json" gets the twin "a.json.temp" in the same folder, which keeps the rename within one file
// system, as rename requires.
std::filesystem::path TwinOf(const std::filesystem::path& path) {
    std::filesystem::path twin = path;
    twin += ".temp";
    return twin;
}

void CreateParentFolder(const std::filesystem::path& path) {
    if (path.has_parent_path()) {
        std::filesystem::create_directories(path.parent_path());
    }
}

} // namespace

bool JSON::IsMissing(const std::filesystem::path& path) {
    std::error_code error;
    return !std::filesystem::exists(path, error) && !error;
}

std::string JSON::ReadFile(const std::filesystem::path& path) {
    std::ifstream in(path, std::ios::binary);
    if (!in) {
        throw std::runtime_error("cannot open " + path.string());
    }
    std::ostringstream content;
    content << in.rdbuf();
    return content.str();
}

void JSON::LogFailure(const std::string& line, const std::exception& error) {
    Engine::Log::Error(line);
    Engine::Log::Exception(error);
}

void JSON::WriteTextFile(const std::filesystem::path& path, std::string_view text) {
    CreateParentFolder(path);
    // A failure here throws before the target is touched, so the old content survives.
    WriteSynced(TwinOf(path), text);
    FileMoveWithOverwrite(TwinOf(path), path);
}

void JSON::WriteEncryptedFile(const std::filesystem::path& path, std::string_view text) {
    CreateParentFolder(path);
    const std::string cipher = Lib::Aes256CbcEncrypt(GetAESKey(), InitializationVector, text, Lib::Padding::Zeros);
    WriteSynced(TwinOf(path), std::string(1, FormatVersion) + cipher);
    FileMoveWithOverwrite(TwinOf(path), path);
}

std::optional<std::string> JSON::ReadEncryptedFile(const std::filesystem::path& path) {
    try {
        const std::string content = ReadFile(path);
        if (content.empty() || content[0] == 0) {
            return std::nullopt;
        }
        std::optional<std::string> text = Lib::Aes256CbcDecrypt(
            GetAESKey(), InitializationVector, std::string_view(content).substr(1), Lib::Padding::Zeros);
        if (text) {
            // Zero padding does not record its length, so all trailing zero bytes are removed;
            // text that itself ends in zero bytes would lose them. If nothing else is left, npos +
            // 1 wraps to 0 and the text becomes empty.
            text->erase(text->find_last_not_of('\0') + 1);
        }
        return text;
    } catch (const std::exception&) {
        // I/O and decryption exceptions end as "no content"; DeserializeFromEncryptedFile turns
        // that into a logged failure and its default.
        return std::nullopt;
    }
}

void JSON::FileMoveWithOverwrite(const std::filesystem::path& source, const std::filesystem::path& destination) {
    if (MoveSerializedFiles()) {
        std::filesystem::rename(source, destination); // replaces an existing target in one step
        return;
    }
    // The twin stays; the target is replaced through a synced temporary of its own, never copied in place.
    if (!Engine::AtomicFile::Write(destination, ReadFile(source))) {
        throw std::runtime_error("cannot replace " + destination.string());
    }
}

void JSON::SetUnitTestBundleId(std::string id) {
    unitTestBundleId = std::move(id);
    // Without this, a key already derived from the former id would stay in use.
    aesKey.reset();
}

const std::string& JSON::GetAESKey() {
    if (!aesKey) {
        const std::string seed =
            (keySecret ? keySecret() : std::string()) + unitTestBundleId.value_or(Engine::Application::Identifier());
        Lib::Sha256Digest digest = Lib::Sha256(seed);
        // Nine rounds follow the first hash, ten in all. Changing the count, the seed or its order
        // gives another key, and existing files could no longer be read.
        for (int round = 1; round < 10; ++round) {
            digest = Lib::Sha256(Lib::DigestBytes(digest));
        }
        aesKey = Lib::DigestBytes(digest);
    }
    return *aesKey;
}

bool JSON::MoveSerializedFiles() { return moveSerializedFiles && moveSerializedFiles(); }

} // namespace Velmora
