// Failures that say why: a level's body loaded from a missing, a foreign, a cut-short
// and a whole file, with the reason of each refusal from LastError() and a handler
// that logs every failure as it happens.
//   load_errors [path/to/box.plb]
#include <filesystem>
#include <fstream>
#include <iterator>
#include <vector>

#include <cstdio>
#include <pliant/pliant.hpp>
using namespace pliant;

// A level's body, or none with the reason shown to the player.
Ref<TAdvBody> LoadLevelBody(const std::string& path) {
    try {
        if (Ref<TAdvBody> body = TAdvBody::Load(path, 1)) return body;
    } catch (const StreamReadError&) {
        // LastError() holds the same message as the exception.
    }
    const TError& e = LastError();
    if (e.code == TErrorCode::CANNOT_OPEN) {
        std::fprintf(stderr, "level file missing: %s\n", e.message.c_str());
    } else {
        std::fprintf(stderr, "level file damaged: %s\n", e.message.c_str());
    }
    return nullptr;
}

namespace {

const char* CodeName(TErrorCode code) {
    switch (code) {
        case TErrorCode::NONE: return "NONE";
        case TErrorCode::CANNOT_OPEN: return "CANNOT_OPEN";
        case TErrorCode::WRONG_MAGIC: return "WRONG_MAGIC";
        case TErrorCode::DATA_ENDS_EARLY: return "DATA_ENDS_EARLY";
        case TErrorCode::HOSTILE_DATA: return "HOSTILE_DATA";
        case TErrorCode::BAD_PICTURE: return "BAD_PICTURE";
        case TErrorCode::PICTURE_TOO_LARGE: return "PICTURE_TOO_LARGE";
        case TErrorCode::SAVE_FAILED: return "SAVE_FAILED";
        case TErrorCode::NO_WORLD: return "NO_WORLD";
        case TErrorCode::FOREIGN_SNAPSHOT: return "FOREIGN_SNAPSHOT";
        case TErrorCode::GRID_TOO_FINE: return "GRID_TOO_FINE";
    }
    return "?";
}

void WriteFile(const std::filesystem::path& path, const std::vector<char>& bytes) {
    std::ofstream(path, std::ios::binary).write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
}

// Loads `path` and prints what came of it: the body's size, or the failure's code and
// whether its message names the file.
void Try(const char* what, const std::filesystem::path& path) {
    ClearLastError();
    Ref<TAdvBody> body = LoadLevelBody(path.string());
    if (body) {
        std::printf("%s: loaded, %d masses\n", what, body->mIndex);
        body->Free();
        return;
    }
    const bool named = LastError().message.find(path.filename().string()) != std::string::npos;
    std::printf("%s: none, %s, message names the file: %s\n", what, CodeName(LastError().code), named ? "yes" : "no");
}

}  // namespace

int main(int argc, char** argv) {
    const std::filesystem::path box = argc > 1 ? argv[1] : "demo/media/box.plb";
    std::ifstream in(box, std::ios::binary);
    const std::vector<char> bytes{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};

    // [log every failure]
    pliant::SetDiagnosticHandler([](const pliant::TError& e) {
        std::fprintf(stderr, "pliant: %s\n", e.message.c_str());
    });
    // [log every failure]

    TPhysics::Create(800, 600, 0.3f, 0, 4);
    const std::filesystem::path dir = std::filesystem::temp_directory_path() / "pliant_load_errors";
    std::filesystem::create_directories(dir);
    WriteFile(dir / "foreign.plb", {'G', 'I', 'F', '8', '9', 'a', 0, 0});
    WriteFile(dir / "cut.plb", std::vector<char>(bytes.begin(), bytes.begin() + std::min<std::size_t>(bytes.size(), 100)));

    Try("missing", dir / "missing.plb");
    Try("foreign", dir / "foreign.plb");
    Try("cut short", dir / "cut.plb");
    Try("whole", box);
    std::filesystem::remove_all(dir);
    return 0;
}
