/*
 * Implements one process-wide object that hands screen work to the Director and the screen stack,
 * and keeps toasts and sounds as plain records in memory. Showing a toast, starting music or an
 * effect, and stopping one effect first update the record and then tell the observer, if one is
 * set. Stopping the music or all effects at once changes the records without a report.
 */
#include "host/UIManager.h"

#include <cctype>

#include "host/Clock.h"
#include "host/Log.h"
#include "host/scene/Director.h"
#include "host/scene/Node.h"
#include "host/ui/ToastBand.h"

namespace host {

UIManager* UIManager::getInstance() {
    static UIManager instance;
    return &instance;
}

// Every member returns to its initial value, so the observer must be set again and sound ids
// restart at 0. The object itself stays, so pointers from getInstance remain valid.
void UIManager::reset() {
    *this = UIManager();
}

void UIManager::changeSpriteToGray(Node* node) {
    if (node) node->setGray(true);
}

void UIManager::removeSpriteGrey(Node* node) {
    if (node) node->setGray(false);
}

void UIManager::replaceScene(std::shared_ptr<Node> scene) {
    Director::getInstance()->replaceScene(std::move(scene));
}

void UIManager::presentLayer(std::shared_ptr<Node> layer, bool flag) {
    screens_.present(std::move(layer), flag, observer_);
}

void UIManager::dismissLayer() {
    screens_.dismissTop(observer_);
}

void UIManager::dismissSpecifiedLayer(const Node* layer) {
    screens_.dismiss(layer, observer_);
}

// The text is recorded, logged and reported even with no running scene; only the visible band
// needs one. The scene holds the band, while toast_ merely watches it.
void UIManager::showToast(const std::string& text) {
    toasts_.push_back(text);
    log("toast: " + text);
    if (observer_) observer_->onToast(text);
    Node* scene = Director::getInstance()->getRunningScene();
    if (!scene) return;
    if (Node* old = getShownToast()) old->removeFromParent();
    auto band = ToastBand::create(text);
    toast_ = band;
    scene->addChild(band, ToastBand::TOAST_Z);
}

// The weak pointer is empty once the band is gone, and the parent check rejects a band left on a
// scene that is no longer running.
Node* UIManager::getShownToast() const {
    auto band = toast_.lock();
    Node* scene = Director::getInstance()->getRunningScene();
    return band && scene && band->getParent() == scene ? band.get() : nullptr;
}

double UIManager::getCurrentTime() const { return clock().now(); }
int64_t UIManager::getCurrentTimeSecond() const { return clock().wallSeconds(); }

void UIManager::setCSBFileDir(const std::string& dir) {
    csbFileDir_ = dir;
    // "layout" becomes "layout/"; an empty folder stays empty, since a lone slash would turn
    // relative paths into absolute ones.
    if (!csbFileDir_.empty() && csbFileDir_.back() != '/') csbFileDir_.push_back('/');
}

std::string UIManager::stringReplacePlaceholders(const std::string& text, const std::string& placeholder,
                                                 const std::string& value) const {
    // An empty placeholder would match everywhere without moving the scan forward.
    if (placeholder.empty()) return text;
    std::string out;
    out.reserve(text.size());
    size_t i = 0;
    while (i < text.size()) {
        if (text.compare(i, placeholder.size(), placeholder) == 0) {
            size_t after = i + placeholder.size();
            // For "#1" in "#12" the next character and the placeholder's last one are both digits,
            // so the text is copied unchanged. Inserted values are not scanned again.
            bool longerNumber = after < text.size() && std::isdigit(static_cast<unsigned char>(text[after])) &&
                                std::isdigit(static_cast<unsigned char>(placeholder.back()));
            if (!longerNumber) {
                out += value;
                i = after;
                continue;
            }
        }
        out.push_back(text[i++]);
    }
    return out;
}

void UIManager::playBGMFile(const std::string& path, bool loop, double volume) {
    music_ = path;
    musicVolume_ = volume;
    if (observer_) observer_->onMusic(path, loop, volume);
}

void UIManager::stopBGM() { music_.clear(); }

int UIManager::playAudioEngineSound(const std::string& path, bool loop, double volume) {
    // A forced failure uses up the flag but no id. Its record has id -1 and counts as stopped, so
    // playingSounds leaves it out.
    int id = -1;
    if (failNextSound_)
        failNextSound_ = false;
    else
        id = nextSoundId_++;
    sounds_.push_back({path, loop, volume, id, id < 0});
    if (observer_) observer_->onSound(path, loop, volume, id);
    return id;
}

void UIManager::stopAudioEngineSound(int id) {
    for (auto& s : sounds_)
        if (s.id == id) s.stopped = true;
    // Reported even when no record has this id.
    if (observer_) observer_->onStopSound(id);
}

void UIManager::stopAllAudioEngineSound() {
    for (auto& s : sounds_) s.stopped = true;
}

// Nothing here ends an effect by itself, so one that does not loop also counts as playing until it
// is stopped.
std::vector<UIManager::SoundCall> UIManager::playingSounds() const {
    std::vector<SoundCall> out;
    for (const auto& s : sounds_)
        if (!s.stopped) out.push_back(s);
    return out;
}

}  // namespace host
