#pragma once

#include <filesystem>
#include <fstream>
#include <string>

#include "ScopedEnv.h"
#include "engine/Application.h"
#include "engine/Color.h"
#include "engine/Image.h"

// A folder of assets of the test's own, in place of the project's, for catalogues and pictures made to measure.
class LooksAssets {
public:
    LooksAssets() { std::filesystem::create_directories(folder); }

    // A picture of one colour; "name" as the catalogue names it.
    void AddPicture(const std::string& name, int width, int height, Engine::Color32 fill = {255, 255, 255, 255}) const {
        Engine::Image(width, height, fill).SavePng(PicturePath(name));
    }
    void AddPicture(const std::string& name, const Engine::Image& image) const { image.SavePng(PicturePath(name)); }

    void AddText(const std::string& name, const std::string& text) const {
        std::filesystem::create_directories((folder / name).parent_path());
        std::ofstream(folder / name) << text;
    }

    std::filesystem::path Folder() const { return folder; }

private:
    std::filesystem::path PicturePath(const std::string& name) const {
        const auto path = folder / (name + ".png");
        std::filesystem::create_directories(path.parent_path());
        return path;
    }

    std::filesystem::path folder = std::filesystem::path(Engine::Application::PersistentDataPath()) / "assets";
    ScopedEnv assetsDir{"SOLITAIRE_ASSETS_DIR", folder.string()};
    // The build's generated pictures stay out of reach: a fixture holds all that a test sees.
    ScopedEnv generatedDir{"SOLITAIRE_GENERATED_ASSETS_DIR", folder.string()};
};
