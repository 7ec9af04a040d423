#pragma once
#include <cstddef>
#include <string>

namespace runner {

// Writes a consistent table set of production size into a folder, for the load benchmark:
// tens of thousands of rows in the large tables. `scale` 1 is production size; smaller values
// shrink every large table in proportion (tests use a small set).
struct TableSetSize {
    int periods = 20;
    int buildings = 2000;
    int levels = 25;
    int groundsPerPeriod = 1500;
    int stepsPerGround = 20;
    int dialogs = 3000;
    int roundsPerDialog = 4;
    int techsPerPeriod = 1000;
    int extraTexts = 60000;
    int items = 20000;
    int drops = 5000;
    int itemsPerDrop = 6;
    int advisers = 2000;
    int adviserLevels = 300;
    int skillLevels = 10;
    int equipment = 8000;
    int events = 5000;
    int optionsPerEvent = 3;
    int pointsPerPath = 8;
    int offersPerPeriod = 500;
    int rechargeOffers = 500;
    int mainQuests = 3000;
    int dailyQuests = 90;  // below 99, the id of the chest steps
    int chestSteps = 10;
    int achievements = 1000;
    int stepsPerAchievement = 10;
    int unionLevels = 100;
    int badges = 500;
    int investProjects = 500;
    int mailTemplates = 3000;

    static TableSetSize scaled(double scale);
};

// Returns the bytes written.
size_t writeTableSet(const std::string& folder, const TableSetSize& size);

}  // namespace runner
