#pragma once
#include <optional>
#include <string>

#include "host/scene/Node.h"

namespace host {

// A picture: a frame of a loaded atlas, or a whole picture file. Its content size is the
// picture's untrimmed size. A picture the resources lack keeps its name (tests read it), is logged
// once and shows as an empty box of size 0.
class Sprite : public Node {
  public:
    static std::shared_ptr<Sprite> create();
    static std::shared_ptr<Sprite> create(const std::string& textureFile);
    static std::shared_ptr<Sprite> createWithSpriteFrameName(const std::string& frameName);
    // Anchored at its centre.
    Sprite() { setAnchorPoint({0.5, 0.5}); }
    Sprite(const Sprite& other, const CloneKey&) : Sprite(other) {}

    const char* kind() const override { return "Sprite"; }

    // Both return whether the picture was found.
    bool setSpriteFrame(const std::string& frameName);
    bool setTexture(const std::string& file);

    // The frame shown, or "" when the sprite shows a file.
    const std::string& getSpriteFrameName() const { return frameName_; }
    // The file shown, or "" when the sprite shows a frame.
    const std::string& getTextureFile() const { return textureFile_; }
    // A frame's untrimmed size or a file's pixel size; 0 x 0 for none or a missing one.
    const Size& getOriginalSize() const { return originalSize_; }
    bool isPictureMissing() const { return missing_; }

  protected:
    Sprite(const Sprite&) = default;
    std::shared_ptr<Node> cloneNode(const CloneKey& key) const override {
        return std::make_shared<Sprite>(*this, key);
    }
    void dumpFields(nlohmann::ordered_json& out) const override;

  private:
    void show(const std::string& frame, const std::string& file, std::optional<Size> size);

    std::string frameName_;
    std::string textureFile_;
    Size originalSize_;
    bool missing_ = false;
};

}  // namespace host
