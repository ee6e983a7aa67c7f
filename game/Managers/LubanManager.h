#pragma once
// LubanManager: loads the configuration tables once at start-up, fills the two categories (the main
// category with all its levels, the test category with today's slice of the test pool) and builds
// level records by id. A failed or damaged load is logged and leaves the categories empty.
#include <chrono>
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "game/Base/PersistentMonoSingleton.h"
#include "game/DataTables/ByteBuf.h"
#include "game/DataTables/Tables.h"
#include "game/DataTypes/ImageLevelCategory.h"
#include "engine/assets/AssetHandle.h"

namespace game {

class LubanManager : public PersistentMonoSingleton<LubanManager> {
public:
    using LevelRows = std::vector<std::shared_ptr<const cfg::ImageLevel>>;
    using DateSource = std::function<std::chrono::year_month_day()>;

    // Loads the three tables under "ConfigData", blocking, then fills both categories.
    void LoadAllTablesSync();
    // A new level record of the row with that id, or nullptr (logged).
    std::shared_ptr<const ImageLevelData> GetLevelDataById(std::int32_t levelId) const;
    // The loader handed to cfg::Tables: the cached file of that asset name, or nullptr (logged).
    cfg::ByteBuf* LoadByteBuf(const std::string& fileName);
    // Gives the asset-store load back and empties the byte cache.
    void Release();

    const cfg::Tables* Tables() const { return tables_.get(); }
    const cfg::TbImageLevel* TbImageLevel() const { return tables_ ? &tables_->TbImageLevel() : nullptr; }
    const std::shared_ptr<ImageLevelCategory>& MainCategory();
    const std::shared_ptr<ImageLevelCategory>& TestCategory();
    std::map<std::string, std::shared_ptr<ImageLevelCategory>> ImageLevelCategories();

    // The rows each category table names, one entry per category row (nullptr for a missing level).
    LevelRows MainImageLevels() const;
    LevelRows TestImageLevels() const;
    // Whole days from GlobalConfig::TestStartFrom to today's local date, at least 0.
    int CurrentTestDayIndex() const;
    // Today's slice of the test pool: DailyTestLevelCount consecutive rows, wrapping at the pool's end.
    LevelRows CurrentDailyTestImageLevels() const;

    // "Today" for the daily rotation; the local date unless replaced (tests).
    void SetDateSource(DateSource today) { today_ = std::move(today); }
    std::chrono::year_month_day Today() const { return today_(); }
    // Today as whole days since 1970-01-01.
    std::int32_t TodayNumber() const { return static_cast<std::int32_t>(std::chrono::sys_days(Today()).time_since_epoch().count()); }
    static std::chrono::year_month_day LocalDate();

private:
    void LoadCategoryObjects();
    bool ReadTables();
    void ReportUnresolvedRows(const char* tableName, const std::vector<cfg::category::ImageLevelRef>& rows) const;
    void FillCategory(ImageLevelCategory& category, const LevelRows& rows) const;
    std::shared_ptr<const ImageLevelData> BuildLevelData(const cfg::ImageLevel& row) const;

    std::unique_ptr<cfg::Tables> tables_;
    std::shared_ptr<ImageLevelCategory> mainCategory_;
    std::shared_ptr<ImageLevelCategory> testCategory_;
    std::map<std::string, cfg::ByteBuf> _dataCache_;
    engine::AssetHandle _loadHandle_;
    DateSource today_ = &LubanManager::LocalDate;
};

}  // namespace game
