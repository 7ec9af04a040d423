#include "runner/TableSetGenerator.h"

#include <algorithm>
#include <cstdint>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <stdexcept>

namespace runner {

namespace {

// A deterministic spread of values, the same set on every run.
class Spread {
  public:
    int next(int below) {
        state_ = state_ * 6364136223846793005ULL + 1442695040888963407ULL;
        return static_cast<int>((state_ >> 33) % static_cast<uint64_t>(below));
    }

  private:
    uint64_t state_ = 42;
};

class TableText {
  public:
    TableText& cell(long long value) {
        separate();
        text_ += std::to_string(value);
        return *this;
    }
    TableText& fraction(int whole, int tenths) {
        separate();
        text_ += std::to_string(whole) + "." + std::to_string(tenths);
        return *this;
    }
    TableText& cell(const std::string& value) {
        separate();
        text_ += value;
        return *this;
    }
    TableText& cells(std::initializer_list<long long> values) {
        for (long long v : values) cell(v);
        return *this;
    }
    void endRow() {
        text_ += '\n';
        rowStart_ = true;
    }
    const std::string& text() const { return text_; }

  private:
    void separate() {
        if (!rowStart_) text_ += '\t';
        rowStart_ = false;
    }
    std::string text_;
    bool rowStart_ = true;
};

const char* const kItemIds[] = {"2", "101", "102", "201", "301"};

size_t save(const std::string& folder, const std::string& name, const TableText& table) {
    std::ofstream out(folder + "/" + name, std::ios::binary | std::ios::trunc);
    out << table.text();
    if (!out) throw std::runtime_error("cannot write " + folder + "/" + name);
    return table.text().size();
}

}  // namespace

TableSetSize TableSetSize::scaled(double scale) {
    auto part = [scale](int n) { return std::max(1, static_cast<int>(n * scale)); };
    TableSetSize size;
    size.buildings = part(size.buildings);
    size.groundsPerPeriod = part(size.groundsPerPeriod);
    size.dialogs = part(size.dialogs);
    size.techsPerPeriod = part(size.techsPerPeriod);
    size.extraTexts = part(size.extraTexts);
    return size;
}

size_t writeTableSet(const std::string& folder, const TableSetSize& size) {
    std::filesystem::create_directories(folder);
    Spread spread;
    size_t bytes = 0;
    TableText language;
    auto text = [&](const std::string& key, const std::string& value) {
        language.cell(key).cell(value).endRow();
        return key;
    };

    TableText build;
    for (int b = 1; b <= size.buildings; ++b) {
        build.cell(b).cell(text("build_name_" + std::to_string(b), "建筑|" + std::to_string(b) + "号"));
        build.cell("building_" + std::to_string(b) + ".png").cell(b % 3 ? "-1" : "ani_" + std::to_string(b));
        build.cell(std::initializer_list<long long>{0, 11, 12, 13, 14, 15}.begin()[b % 6]);
        for (int slot = 0; slot < 5; ++slot)
            build.cells({slot == 0 && b > 1 ? b - 1 : 0, slot == 0 && b > 1 ? 3 : 0});
        bool taps = b % 4 == 0;
        build.cells({taps ? 101 : 0})
            .fraction(taps ? 5 : 0, 5)
            .cells({taps ? 500 : 0, taps ? 20 : 0, taps ? 30 : 0, b % 5});
        build.cell(b % 2 ? "-1" : "build_" + std::to_string(b) + ".mp3").endRow();
    }
    bytes += save(folder, "C_build.t1", build);

    TableText levels;
    for (int b = 1; b <= size.buildings; ++b)
        for (int l = 1; l <= size.levels; ++l) {
            levels.cells({b, l, 1, l == size.levels ? 1 + spread.next(size.techsPerPeriod) : 0, l > 1 ? 1 : 0,
                          l - 1, 0, 0});
            levels.cells({60LL * l * l, 100, 5LL * l});
            for (int m = 0; m < 4; ++m)
                levels.cell(m < 2 ? kItemIds[(b + m) % 5] : "0").cell(m < 2 ? 100LL * l : 0);
            for (int m = 0; m < 3; ++m) levels.cell(m == 0 ? kItemIds[b % 5] : "0").cell(m == 0 ? l : 0);
            levels.cells({b % 6 == 1 ? 100 : 0, b % 6 == 1 ? 10LL * l : 0, 101, 2LL * l, 100, 2LL * l});
            levels.fraction(0, 5).cells({1, 5LL * l}).endRow();
        }
    bytes += save(folder, "C_build_lvup.t1", levels);

    TableText periods;
    for (int p = 1; p <= size.periods; ++p) {
        periods.cell(p).cell(text("time_name_" + std::to_string(p), "时代" + std::to_string(p))).cell(p * 5);
        periods.cell("1|2|3").cell(std::to_string(p * 1000 + 1) + "|" + std::to_string(p * 1000 + 2));
        periods.cells({900 + p, 3600}).endRow();
    }
    bytes += save(folder, "C_time.t1", periods);

    TableText grounds;
    for (int p = 1; p <= size.periods; ++p)
        for (int g = 1; g <= size.groundsPerPeriod; ++g)
            grounds.cells({p, g, 1 + (g * 7 + p) % size.buildings})
                .fraction(spread.next(750), spread.next(10))
                .cells({spread.next(2500), g})
                .endRow();
    bytes += save(folder, "C_ground.t1", grounds);

    TableText steps;
    for (int g = 1; g <= size.groundsPerPeriod; ++g)
        for (int s = 1; s <= size.stepsPerGround; ++s)
            steps.cells({g, s, 150LL * s, 500, 2, 200LL * s * g, 1000 + s})
                .cell("npc_" + std::to_string(g % 9) + ".png")
                .cell(1 + (g + s) % size.dialogs)
                .endRow();
    bytes += save(folder, "C_ground_buy.t1", steps);

    TableText dialogs;
    for (int d = 1; d <= size.dialogs; ++d)
        for (int r = 1; r <= size.roundsPerDialog; ++r) {
            std::string key = "dialog_" + std::to_string(d) + "_" + std::to_string(r);
            dialogs.cells({d, r})
                .cell(text(key + "_me", "这块地|我要了"))
                .cell(text(key + "_npc", "好地段\\n不便宜"));
            dialogs.cell(10000 / size.roundsPerDialog).endRow();
        }
    bytes += save(folder, "C_dialog.t1", dialogs);

    TableText techs;
    for (int p = 1; p <= size.periods; ++p)
        for (int t = 1; t <= size.techsPerPeriod; ++t) {
            int id = p * 1000 + t;
            techs.cell(id).cell(text("tech_name_" + std::to_string(id), "科技" + std::to_string(id)));
            techs.cell(text("tech_des_" + std::to_string(id), "提升|产量"))
                .cell("tech_" + std::to_string(t % 50) + ".png");
            techs
                .cells({t > 1 ? id - 1 : 0, 300LL * t, 2, 500LL * t, 101, 100, 0, 0, p,
                        1 + t % size.buildings, 500, 1, 20})
                .endRow();
        }
    bytes += save(folder, "C_tech.t1", techs);

    TableText systems;
    for (int type : {10, 20, 21, 30, 40, 50, 60, 70, 71, 72, 80, 81, 82, 90, 100})
        systems.cell(type)
            .cell(text("sys_name_" + std::to_string(type), "系统"))
            .cells({1, type / 40 + 1})
            .cell("tips")
            .endRow();
    bytes += save(folder, "C_system_open.t1", systems);

    for (int i = 1; i <= size.extraTexts; ++i)
        text("text_" + std::to_string(i), "第" + std::to_string(i) + "条|说明文字\\n第二行，含有全角标点。");
    bytes += save(folder, "C_language.t1", language);

    TableText values;
    for (int key = 0; key <= 6; ++key) values.cells({key, key * 100 + 5}).endRow();
    bytes += save(folder, "C_var.t1", values);
    return bytes;
}

}  // namespace runner
