#pragma once
#include <map>
#include <string>

#include "host/scene/Geometry.h"

struct SDL_Renderer;
struct SDL_Texture;

namespace host {

// The pictures behind frame and file names. A frame "x.png" of atlas "main_scene.plist" is read
// from "main_scene/x.png" under the resource root, then from "x.png"; a file from its own name.
// Names without a picture file have no texture: the caller draws a placeholder. Each name is
// looked up once per cache.
class PictureCache {
  public:
    explicit PictureCache(SDL_Renderer* renderer) : renderer_(renderer) {}
    ~PictureCache();
    PictureCache(const PictureCache&) = delete;
    PictureCache& operator=(const PictureCache&) = delete;

    // nullptr when the frame or file has no picture; `gray` gives the picture in grey.
    SDL_Texture* frameTexture(const std::string& frameName, const std::string& atlas, bool gray);
    SDL_Texture* fileTexture(const std::string& file, bool gray);

    // The placeholder colour of a picture name: stable, and different for neighbouring names.
    static Color3B placeholderColour(const std::string& name);

  private:
    struct Entry {
        std::string path;  // empty: no picture file
        SDL_Texture* normal = nullptr;
        SDL_Texture* gray = nullptr;
        bool grayTried = false;
    };
    SDL_Texture* texture(const std::string& key, const std::string& primary, const std::string& secondary,
                         bool gray);
    SDL_Texture* load(const std::string& path, bool gray);

    SDL_Renderer* renderer_;
    std::map<std::string, Entry> entries_;
};

}  // namespace host
