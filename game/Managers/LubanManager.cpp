/*
 * Turns the bytes of the table files into typed tables and those into the level lists the game
 * shows. LoadAllTablesSync drives it: the assets go into _dataCache_, cfg::Tables pulls each file
 * from there through LoadByteBuf, and the rows become ImageLevelData in the two category objects.
 * The cache and the load handle live only for that call, while tables_ stays and serves the later
 * queries by id and by day. Until tables_ is set, those queries answer with nullptr or an empty
 * list.
 */
#include "game/Managers/LubanManager.h"

#include <ctime>
#include <exception>

#include "game/Config/GlobalConfig.h"
#include "game/DataTables/SerializationException.h"
#include "game/DataTypes/ImageLevelCategoryDefinitions.h"
#include "game/DataTypes/ImageLevelData.h"
#include "engine/assets/AssetStore.h"
#include "engine/assets/ByteAsset.h"
#include "engine/core/LocalTime.h"
#include "engine/core/Log.h"

namespace game {

namespace {

// Keeps one entry per input row, nullptr included, so positions still match the table. Callers
// must check each pointer before using it.
LubanManager::LevelRows ResolvedRows(const std::vector<cfg::category::ImageLevelRef>& rows) {
    LubanManager::LevelRows levels;
    for (const auto& row : rows) levels.push_back(row.LevelId_Ref);
    return levels;
}

// Loads the address on this thread; the handle is released before returning.
std::shared_ptr<const engine::ByteAsset> LoadBytesNow(engine::AssetStore& store, const std::string& address) {
    auto handle = store.LoadAssetNow<engine::ByteAsset>(address);
    handle.WaitForCompletion();  // delivers it: it has finished
    // Taken before Release: the shared pointer keeps the asset alive for the caller once the
    // handle is given back.
    auto asset = handle.Result<engine::ByteAsset>();
    handle.Release();
    return asset;
}

}  // namespace

void LubanManager::LoadAllTablesSync() {
    LoadCategoryObjects();
    // Old tables go first, so after a failed reload GetLevelDataById finds nothing instead of
    // answering from stale rows.
    tables_.reset();
    if (auto* store = engine::AssetStore::TryCurrent()) {
        _loadHandle_ = store->LoadAssetsNow<engine::ByteAsset>(cfg::Tables::AssetKey);
        _loadHandle_.WaitForCompletion();  // delivers it: it has finished
    }
    if (!_loadHandle_.Succeeded()) {
        engine::Log::Error("[LubanManager] 配置表加载失败！");
    } else {
        for (const auto& asset : _loadHandle_.Results<engine::ByteAsset>())
            _dataCache_.try_emplace(asset.name, asset.asset->Bytes());  // the first asset of a name wins
        // The categories are filled only after a successful read, because both row lists come from
        // tables_.
        if (ReadTables()) {
            const auto daily = CurrentDailyTestImageLevels();
            FillCategory(*mainCategory_, MainImageLevels());
            FillCategory(*testCategory_, daily);
            engine::Log::Info("[LubanManager] 配置表加载完成，共 {0} 张表", _dataCache_.size());
        }
    }
    // Runs after success and failure alike, and only once the tables are read: it clears the
    // buffers that LoadByteBuf points into.
    Release();
}

bool LubanManager::ReadTables() {
    try {
        // The constructor asks for its files by name through the callback. If it throws, the
        // assignment never happens and tables_ stays null, as LoadAllTablesSync left it.
        tables_ = std::make_unique<cfg::Tables>([this](const std::string& name) { return LoadByteBuf(name); });
    } catch (const cfg::SerializationException& e) {
        engine::Log::Error("[LubanManager] 配置表解析失败: {0}", e.what());
        return false;
    }
    ReportUnresolvedRows(cfg::Tables::MainCategoryFile, tables_->TbMainCategory().DataList());
    ReportUnresolvedRows(cfg::Tables::TestCategoryFile, tables_->TbTestCategory().DataList());
    return true;
}

// The table files promise that every category row names a level; a row that does not is left out.
void LubanManager::ReportUnresolvedRows(const char* tableName, const std::vector<cfg::category::ImageLevelRef>& rows) const {
    for (std::size_t i = 0; i < rows.size(); ++i)
        if (!rows[i].LevelId_Ref)
            engine::Log::Error("[LubanManager] {0} 第 {1} 行引用了不存在的关卡: {2}", tableName, i, rows[i].LevelId);
}

// Rewrites the category in place, so holders of its shared pointer see the new lists. LevelIds and
// Levels grow together: index i in both means the same level, which is why a row that cannot be
// built adds to neither.
void LubanManager::FillCategory(ImageLevelCategory& category, const LevelRows& rows) const {
    category.LevelIds.clear();
    category.Levels.clear();
    for (const auto& row : rows) {
        if (!row) continue;  // reported once the tables were read
        if (auto level = BuildLevelData(*row)) {
            category.LevelIds.push_back(row->Id);
            category.Levels.push_back(std::move(level));
        }
    }
}

// Turns an exception from the record's constructor into a log line and nullptr, so one bad row
// costs one level and not the whole category.
std::shared_ptr<const ImageLevelData> LubanManager::BuildLevelData(const cfg::ImageLevel& row) const {
    try {
        return std::make_shared<const ImageLevelData>(row);
    } catch (const std::exception& e) {
        engine::Log::Error("[LubanManager] 关卡 {0} 无法生成: {1}", row.Id, e.what());
        return nullptr;
    }
}

// Searches the full level table, so ids outside today's test slice are found too. Each call builds
// a separate record, not the one held by a category. A row that exists but cannot be built returns
// nullptr with BuildLevelData's message instead of the one below.
std::shared_ptr<const ImageLevelData> LubanManager::GetLevelDataById(std::int32_t levelId) const {
    if (tables_)
        if (auto row = tables_->TbImageLevel().GetOrDefault(levelId)) return BuildLevelData(*row);
    engine::Log::Error("[LubanManager] 找不到关卡数据: {0}", levelId);
    return nullptr;
}

cfg::ByteBuf* LubanManager::LoadByteBuf(const std::string& fileName) {
    auto it = _dataCache_.find(fileName);
    // Points into the map. Map entries do not move when others are added, so the pointer holds
    // until Release clears the cache.
    if (it != _dataCache_.end()) return &it->second;
    engine::Log::Error("[LubanManager] 找不到数据表: " + fileName + ", 请检查 Addressables 的 Address 名字是否匹配");
    return nullptr;
}

void LubanManager::Release() {
    if (_loadHandle_.IsValid()) _loadHandle_.Release();
    _loadHandle_ = {};
    _dataCache_.clear();
}

// The two category objects come with the content: their names and sort orders are read once from
// the cooked category definitions. Without them the categories stay nameless (logged).
void LubanManager::LoadCategoryObjects() {
    // The objects are created before the definitions are read, so this guard also stops a second
    // attempt after a failure. From here on both pointers are set and stay the same objects.
    if (mainCategory_) return;
    mainCategory_ = std::make_shared<ImageLevelCategory>();
    testCategory_ = std::make_shared<ImageLevelCategory>();
    auto* store = engine::AssetStore::TryCurrent();
    auto asset = store ? LoadBytesNow(*store, ImageLevelCategoryDefinitions::Address) : nullptr;
    // This text is logged when there is no store or no asset, since Parse then never runs to
    // report a reason of its own.
    std::string error = "找不到该资源";
    auto definitions = asset ? ImageLevelCategoryDefinitions::Parse({reinterpret_cast<const char*>(asset->Bytes().data()),
                                                                     asset->Bytes().size()},
                                                                    error)
                             : std::nullopt;
    if (!definitions) {
        engine::Log::Error("[LubanManager] 分类配置加载失败: {0}: {1}", ImageLevelCategoryDefinitions::File, error);
        return;
    }
    mainCategory_->CategoryName = definitions->main.name;
    mainCategory_->SortOrder = definitions->main.sortOrder;
    testCategory_->CategoryName = definitions->test.name;
    testCategory_->SortOrder = definitions->test.sortOrder;
}

const std::shared_ptr<ImageLevelCategory>& LubanManager::MainCategory() {
    LoadCategoryObjects();
    return mainCategory_;
}

const std::shared_ptr<ImageLevelCategory>& LubanManager::TestCategory() {
    LoadCategoryObjects();
    return testCategory_;
}

// Keyed by category name. emplace keeps the first entry of a key, so with two equal names the map
// holds the main category alone.
std::map<std::string, std::shared_ptr<ImageLevelCategory>> LubanManager::ImageLevelCategories() {
    std::map<std::string, std::shared_ptr<ImageLevelCategory>> categories;
    categories.emplace(MainCategory()->CategoryName, MainCategory());
    categories.emplace(TestCategory()->CategoryName, TestCategory());
    return categories;
}

LubanManager::LevelRows LubanManager::MainImageLevels() const {
    return tables_ ? ResolvedRows(tables_->TbMainCategory().DataList()) : LevelRows{};
}

LubanManager::LevelRows LubanManager::TestImageLevels() const {
    return tables_ ? ResolvedRows(tables_->TbTestCategory().DataList()) : LevelRows{};
}

// With a start of 10 March, 13 March gives 3, and 8 March gives -2, which becomes 0. The lower
// bound matters to CurrentDailyTestImageLevels, which casts the result to an unsigned type.
int LubanManager::CurrentTestDayIndex() const {
    using std::chrono::sys_days;
    const auto days = (sys_days(today_()) - sys_days(GlobalConfig::TestStartFrom)).count();
    return days < 0 ? 0 : static_cast<int>(days);
}

// Each day moves the start on by a full slice. With a pool of 10 and 3 levels a day, day 3 starts
// at 9 and takes rows 9, 0 and 1; day 4 starts at 12 % 10 = 2 and takes 2, 3 and 4. Rows without a
// level still hold their place in the pool, so such a day ends up with fewer levels after
// FillCategory.
LubanManager::LevelRows LubanManager::CurrentDailyTestImageLevels() const {
    const LevelRows pool = TestImageLevels();
    const std::size_t total = pool.size();
    // Guards the modulo below against a division by zero.
    if (total == 0) return {};
    // A pool smaller than the daily count is taken whole; start is then 0, so no row appears
    // twice.
    const std::size_t count = std::min<std::size_t>(GlobalConfig::DailyTestLevelCount, total);
    const std::size_t start = (static_cast<std::size_t>(CurrentTestDayIndex()) * count) % total;
    LevelRows slice;
    for (std::size_t i = 0; i < count; ++i) slice.push_back(pool[(start + i) % total]);
    return slice;
}

std::chrono::year_month_day LubanManager::LocalDate() { return engine::LocalTime::Date(std::time(nullptr)); }

}  // namespace game
