#include "app/SoundHelper.h"

#include "app/CommonDef.h"
#include "app/NumberText.h"
#include "host/Log.h"
#include "host/UIManager.h"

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

}  // namespace harbor
