/*
 * Plays parsed steps against the client inside a simulated host and turns the outcome into an exit
 * code. runScenarioFile reads the file first and builds a runner once the steps have parsed; run
 * then hands the steps one by one to runStep, which picks the action by the step's kind and reads
 * its values from the JSON body. Results go to the transcript, which is also the global log sink
 * and UI observer while the runner lives, so two runners must not overlap. The first failing step
 * ends the run.
 */
#include "runner/ScenarioRunner.h"

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <sstream>

#include "app/AssertionFailure.h"
#include "host/Random.h"
#include "host/UIManager.h"
#include "host/scene/Director.h"
#include "host/scene/Node.h"
#include "host/scene/ReleasePool.h"
#include "main.h"
#include "runner/PlayerStateDump.h"

#ifdef HARBOR_HAS_RENDER
#include "host/render/SoftwareRenderer.h"
#endif

namespace runner {

namespace {
using json = nlohmann::ordered_json;

class StepFailure : public std::runtime_error {
  public:
    using std::runtime_error::runtime_error;
};

}  // namespace

// Members are initialised in the order the class declares them, so the transcript is already the
// log sink when world_ is built, and lines logged by that construction reach it. The replaced sink
// is kept for the destructor to put back.
ScenarioRunner::ScenarioRunner(const HostSettings& settings, std::ostream& transcript)
    : transcript_(transcript), previousSink_(host::setLogSink(&transcript_)), world_(settings) {
    host::UIManager::getInstance()->setObserver(&transcript_);
    world_.transport().onSend = [this](const host::Request& r) { transcript_.onSend(r); };
}

// The body runs before the members are destroyed, so the global hooks let go of the transcript and
// the renderer while these still exist.
ScenarioRunner::~ScenarioRunner() {
    host::Director::getInstance()->setRenderer(nullptr);
    world_.transport().onSend = nullptr;
    host::UIManager::getInstance()->setObserver(nullptr);
    host::setLogSink(previousSink_);
}

host::SoftwareRenderer* ScenarioRunner::renderer() {
#ifdef HARBOR_HAS_RENDER
    if (!renderer_) renderer_ = std::make_shared<host::SoftwareRenderer>();
#endif
    return renderer_.get();
}

std::string ScenarioRunner::screenshot(const std::string& path) {
#ifdef HARBOR_HAS_RENDER
    if (renderer()->screenshot(path)) return "";
    return "cannot write the screenshot \"" + path + "\"";
#else
    return "screenshots need a build with SDL2 (scripts/deps installs it)";
#endif
}

void ScenarioRunner::runStep(const Step& step) {
    // Every step is a host entry: nodes it removes live until it ends.
    host::ReleasePool::Guard entry;
    const json& s = step.body;
    if (step.kind == "entry") {
        runEntry(s["entry"].get<std::string>());
    } else if (step.kind == "recv") {
        int actionId = s["recv"].get<int>();
        // A "msg" value is serialised again in compact form and takes precedence over "text",
        // which is passed on as it stands. The replace handler substitutes invalid UTF-8 where
        // dump() would otherwise throw.
        std::string text = s.contains("msg") ? s["msg"].dump(-1, ' ', false, json::error_handler_t::replace)
                                             : s["text"].get<std::string>();
        world_.deliver(text, actionId);
    } else if (step.kind == "frames") {
        double dt = s.contains("dt") ? s["dt"].get<double>() : 1.0 / 60.0;
        // Frames run one at a time with the same dt, 1/60 unless the step gives one; a count of 0
        // or less runs none.
        for (int64_t i = 0, n = s["frames"].get<int64_t>(); i < n; ++i) world_.frame(dt);
    } else if (step.kind == "advance") {
        world_.advance(s["advance"].get<double>());
    } else if (step.kind == "wall") {
        world_.clock().setWall(s["wall"].get<int64_t>());
    } else if (step.kind == "random") {
        std::deque<int> answers;
        for (const auto& v : s["random"]) answers.push_back(v.get<int>());
        host::Random::getInstance().script(std::move(answers));
    } else if (step.kind == "dump" && s["dump"] == "state") {
        transcript_.line("state", dumpPlayerState().dump(-1, ' ', false, json::error_handler_t::replace));
    } else if (step.kind == "dump") {
        // The state dump was matched by the branch above, so a dump with another value ends here;
        // with no running scene it writes the text null.
        const host::Node* scene = host::Director::getInstance()->getRunningScene();
        transcript_.line(
            "tree", scene ? scene->dumpTree().dump(-1, ' ', false, json::error_handler_t::replace) : "null");
    } else if (step.kind == "screenshot") {
        const auto& path = s["screenshot"].get_ref<const std::string&>();
        // screenshot() reports trouble as text, which becomes an exception here so that run()
        // handles it like other failed steps; the transcript line follows only on success.
        if (std::string problem = screenshot(path); !problem.empty()) throw StepFailure(problem);
        transcript_.line("screenshot", json(path).dump());
    } else if (step.kind == "tap") {
        if (s["tap"].is_string())
            world_.tap(s["tap"].get<std::string>());
        else
            world_.tapAt({s["tap"][0].get<double>(), s["tap"][1].get<double>()});
    } else if (step.kind == "drag") {
        world_.drag(s["drag"].get<std::string>(), {s["by"][0].get<double>(), s["by"][1].get<double>()});
    } else if (step.kind == "type") {
        world_.type(s["type"].get<std::string>(), s["text"].get<std::string>());
    } else {
        throw StepFailure("unknown step \"" + step.kind + "\"");
    }
}

void ScenarioRunner::runEntry(const std::string& name) {
    if (name == "main") {
        harbor::main();
    } else if (name == "LoadSheetScript") {
        harbor::LoadSheetScript();
    } else {
        harbor::PushMainScene();
    }
}

int ScenarioRunner::run(const std::vector<Step>& steps, const std::string& fileName, std::ostream& errors) {
    for (const Step& step : steps) {
        std::string failure;
        try {
            runStep(step);
        } catch (const harbor::AssertionFailure& e) {
            failure = std::string("assertion: ") + e.what();
        } catch (const std::exception& e) {
            failure = e.what();
        }
        if (!failure.empty()) {
            errors << "harbor: " << fileName << ":" << step.line << ": " << failure << '\n';
            return 1;
        }
        // The time is taken after the step succeeded; a failed step has returned above and leaves
        // no time line.
        if (stepTimes_) {
            const auto ns = std::chrono::duration_cast<std::chrono::nanoseconds>(
                std::chrono::steady_clock::now().time_since_epoch());
            *stepTimes_ << "step " << step.line << ' ' << step.kind << ' ' << ns.count() << '\n';
        }
    }
    return 0;
}

int readScenarioFile(const std::string& file, std::vector<Step>& steps, std::ostream& errors) {
    std::error_code ec;
    // Checked ahead of the open, since on some platforms a folder opens as a stream and then reads
    // as empty. The error_code overload keeps a failing check from throwing.
    if (std::filesystem::is_directory(file, ec)) {
        errors << "harbor: " << file << ": a folder, not a scenario file\n";
        return 2;
    }
    std::ifstream in(file, std::ios::binary);
    if (!in) {
        errors << "harbor: " << file << ": cannot read the scenario file\n";
        return 2;
    }
    std::ostringstream text;
    text << in.rdbuf();
    std::string body = text.str();
    // Read like the tables: an editor's byte-order mark would spoil the first step.
    if (body.compare(0, 3, "\xEF\xBB\xBF") == 0) {
        body.erase(0, 3);
        errors << "harbor: " << file << " starts with a byte-order mark, skipped\n";
    }
    try {
        steps = parseScenario(body);
    } catch (const ScenarioError& e) {
        errors << "harbor: " << file << ":" << e.line() << ": " << e.what() << '\n';
        return 2;
    }
    if (steps.empty()) {
        errors << "harbor: " << file << ": the scenario has no steps\n";
        return 2;
    }
    return 0;
}

int runScenarioFile(const std::string& file, const HostSettings& settings, std::ostream& transcript,
                    std::ostream& errors) {
    std::vector<Step> steps;
    // A non-zero code returns before the runner exists, so an unreadable scenario starts no world
    // and writes nothing to the transcript.
    if (int code = readScenarioFile(file, steps, errors)) return code;
    ScenarioRunner runner(settings, transcript);
    return runner.run(steps, file, errors);
}

}  // namespace runner
