#pragma once

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Image.h"

// The bytes of a PNG picture of one colour, as a server would send them.
inline std::string PngBytes(int width, int height, Engine::Color32 fill = {10, 20, 30, 255}) {
    const auto file = std::filesystem::path(Engine::Application::PersistentDataPath()) / "png-bytes.png";
    Engine::Image(width, height, fill).SavePng(file);
    std::ifstream stream(file, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(stream), {});
}
