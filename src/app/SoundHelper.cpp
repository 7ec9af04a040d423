/*
 * Passes music and effect calls on to the host's UIManager, logging the start of music and the
 * start and stop of a single effect. Two scene helpers stand beside them: one loads a layout and
 * plays its timeline on a new node, the other walks a node tree and fades what is drawn in it. No
 * state is kept here; volumes and running sounds belong to the host.
 */
#include "app/SoundHelper.h"

#include <algorithm>

#include "app/CommonDef.h"
#include "app/NumberText.h"
#include "host/Log.h"
#include "host/UIManager.h"
#include "host/actions/FadeTo.h"
#include "host/layout/ActionTimeline.h"
#include "host/layout/LayoutLoader.h"
#include "host/scene/Label.h"
#include "host/scene/Sprite.h"
#include "host/ui/Button.h"
#include "host/ui/Text.h"

namespace harbor {

namespace {
host::UIManager& ui() {
    return *host::UIManager::getInstance();
}
}  // namespace

void playBGMFile(const std::string& path, bool loop, double volume) {
    host::log("playBGMFile path = " + path + ", volume = " + numberText(volume));
    ui().playBGMFile(path, loop, volume);
}

int playAudioEngineSoundDetail(const std::string& path, bool loop, double volume) {
    host::log("playAudioEngineSoundDetail filePath = " + path + ", bLoop = " + (loop ? "true" : "false") +
              ", volume = " + numberText(volume));
    return ui().playAudioEngineSound(path, loop, volume);
}

void stopAudioEngineSound(int soundId) {
    host::log("stopAudioEngineSound soundId = " + std::to_string(soundId));
    ui().stopAudioEngineSound(soundId);
}

void stopBGM() {
    ui().stopBGM();
}
void setBGMVolume(double volume) {
    ui().setBGMVolume(volume);
}
double getBGMVolume() {
    return ui().getBGMVolume();
}
double getSoundEffectVolume() {
    return ui().getSoundEffectVolume();
}
void setSoundEffectVolume(double volume) {
    ui().setSoundEffectVolume(volume);
}
void setSoundEffectVolumeById(int soundId, double volume) {
    ui().setSoundEffectVolumeById(soundId, volume);
}
void stopAllAudioEngineSound() {
    ui().stopAllAudioEngineSound();
}
void setMaxAudioEngineSoundInstanceCount(int count) {
    ui().setMaxAudioEngineSoundInstanceCount(count);
}

std::string getSoundFullPath(const std::string& fileName) {
    return "sound/" + fileName;
}

void playButtonSound() {
    playAudioEngineSoundDetail(getSoundFullPath("Punch_Flesh_02.mp3"), false, K_SOUND_BUTTON_VOLUME);
}

double getCsbPlaySpeed() {
    return 0.5;
}

std::shared_ptr<host::Node> playCsbAnimation(host::Node* parent, const std::string& file, bool loop,
                                             double scale, double speed, std::function<void()> onEnd) {
    if (!parent) {
        host::log("playCsbAnimation: no parent for " + file);
        return nullptr;
    }
    host::LayoutLoadResult loaded = host::LayoutLoader::getInstance()->load(file);
    if (!loaded) return nullptr;  // the loader has logged why
    std::shared_ptr<host::Node> node = loaded.node;
    node->setScale(scale);
    // A layout without a timeline is still placed and returned, and only the log tells of it.
    // onEnd is then dropped, and a play once has no last frame to remove its node, so the caller
    // has to do it.
    if (auto& timeline = loaded.timeline) {
        timeline->setTimeSpeed(speed);
        // A given onEnd takes the place of the self-removal below, so the node then stays until
        // other code removes it.
        if (onEnd) {
            timeline->setLastFrameCallFunc(std::move(onEnd));
        } else if (!loop) {
            // The timeline holds this callback, so the callback keeps a plain pointer; a shared
            // one would make the timeline keep itself alive.
            host::ActionTimeline* self = timeline.get();
            timeline->setLastFrameCallFunc([self] {
                if (host::Node* target = self->getTarget()) target->removeFromParent();
            });
        }
        node->runAction(timeline);
        timeline->gotoFrameAndPlay(0, loop);
        timeline->setTag(K_CSB_ACTION_TAG);
    } else {
        host::log("playCsbAnimation: " + file + " has no timeline");
    }
    node->setPosition(0, 0);
    parent->addChild(node);
    return node;
}

void recursiveFadeNode(host::Node* node, double duration, int opacity) {
    if (!node) return;
    // Clamped before the narrowing, which would wrap: 300 gives 255 here, while the bare cast
    // would give 44.
    const auto to = static_cast<uint8_t>(std::clamp(opacity, 0, 255));
    for (const auto& child : node->getChildren()) {
        host::Node* c = child.get();
        bool fades = dynamic_cast<host::Sprite*>(c) || dynamic_cast<host::Label*>(c) ||
                     dynamic_cast<host::Text*>(c) || dynamic_cast<host::Button*>(c);
        if (fades) {
            if (duration == 0)
                c->setOpacity(to);
            else
                c->runAction(host::FadeTo::create(duration, to));
        }
        // The walk goes on below fading and other nodes alike, so a sprite inside a plain
        // container is reached too.
        recursiveFadeNode(c, duration, opacity);
    }
}

}  // namespace harbor
