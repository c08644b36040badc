/*
 * Turns the run's stage counter into a running battle in two steps. GenerateStageData copies the
 * stage's wave data and settles the boss and its spawn point; StartBattle or StartStoryBattle
 * later hands that data to the ticker and starts the wave routines. The steps share _stageData or
 * _storyStageData, _bossSpawner and _bossId, so the stage has to be prepared before the start call
 * of the same kind. FinishBattle ends the routines and empties the ticker, while the prepared data
 * stays until the next preparation.
 */
#include "battle/wave/StageHandler.h"

#include "battle/field/FieldRandom.h"
#include "battle/field/IFieldRun.h"
#include "battle/wave/MonsterSpawner.h"
#include "battle/wave/MonsterSpawnerManager.h"
#include "battle/wave/StageBattleHandler.h"
#include "core/data/ConfigSO.h"
#include "core/events/GameEvents.h"
#include "core/game/Game.h"
#include "engine/base/GameObject.h"
#include "engine/log/Log.h"
#include "engine/routine/Routine.h"
#include "engine/util/NumberText.h"
#include "engine/util/Random.h"

#include <stdexcept>

StageHandler::StageHandler() = default;
StageHandler::~StageHandler() = default;

void StageHandler::SetRandom(std::unique_ptr<engine::IRandom> random) {
    _random = std::move(random);
}

std::unique_ptr<engine::IRandom> StageHandler::ForkRandom() {
    return _random ? _random->Fork() : nullptr;
}

std::optional<int> StageHandler::DrawFromNewFork(int min, int maxExclusive) {
    if (!_random)
        return std::nullopt;
    // The engine's generator forks by value and dies with this statement; another IRandom has to
    // go through the virtual Fork.
    if (auto* random = dynamic_cast<engine::Random*>(_random.get()))
        return random->ForkValue().Next(min, maxExclusive);
    const std::unique_ptr<engine::IRandom> fork = _random->Fork();
    if (!fork)
        return std::nullopt;
    return fork->Next(min, maxExclusive);
}

void StageHandler::SetRun(std::unique_ptr<IFieldRun> run) {
    _run = std::move(run);
}

IFieldRun& StageHandler::Run() const {
    if (!_run)
        throw std::logic_error("StageHandler: the run state is not connected");
    return *_run;
}

void StageHandler::Init() {
    // The leading :: is needed: inside this class the plain name means the handle member, which
    // hides the type.
    if (::MonsterSpawnerManager* manager = MonsterSpawnerManager.Get())
        manager->Init();
    if (::StageBattleHandler* ticker = StageBattleHandler.Get())
        Game::RegGameMode(*ticker);
}

void StageHandler::GenerateStageData() {
    // The story id the run kept at its start, not the profile's (a daily reset may redraw that mid-run).
    const IFieldRun::StageCounter counter = Run().Counter();
    GenerateStageData(counter.stageType, counter.stageId, counter.storyStageId, counter.isLastStage);
}

std::optional<float> StageHandler::CoinIntervalOf(int stageId) {
    const StageData* row = Game::ConfigSO().StageDataSo.GetStageData(stageId);
    if (!row)
        return std::nullopt;
    return row->NormalEnemyDataSO.enemyData.Interval;
}

void StageHandler::ReadBattleCoinInterval() {
    const int stageId = Run().Counter().stageId;
    // Looked up by the counter's stage id, not taken from _stageData, which a story stage never
    // fills. A missing row overwrites the last battle's value with none.
    _battleCoinInterval = CoinIntervalOf(stageId);
    if (!_battleCoinInterval)
        engine::Log::Warning("StageHandler: the stage table has no stage " + engine::FormatInt(stageId) +
                             "; monsters of this battle drop no coins");
}

void StageHandler::GenerateStageData(int stageType, int stageId, int storyStageId, bool isLastStage) {
    // After a won war the former stage's data, boss and spawn point stay as they were.
    if (isLastStage)
        return;
    const ConfigSO& configSO = Game::ConfigSO();
    if (stageType == 0) {
        const StageData* row = configSO.StageDataSo.GetStageData(stageId);
        if (!row)
            throw std::out_of_range("StageHandler: the stage table has no stage " + std::to_string(stageId));
        // Copied only once the row is known to exist, and before SetBoss, which draws the boss
        // from this copy.
        _stageData = *row;
        SetBoss();
    } else if (stageType == 1) {
        // Two keys: storyStageId picks the story, stageId the stage within it.
        _storyStageData =
            configSO.StoryStageManager.GetStoryStageDataSO(storyStageId).GetStoryStageData(stageId);
        SetStoryBoss();
    }
}

void StageHandler::ShowOnly(MonsterSpawner* spawner) {
    ::MonsterSpawnerManager* manager = MonsterSpawnerManager.Get();
    // Hiding comes first, or it could switch off the spawner shown below. With a null spawner the
    // cues are just hidden.
    if (manager)
        manager->SetAllCueHide();
    if (spawner)
        spawner->Owner().SetActive(true);
}

void StageHandler::SetBoss() {
    ::MonsterSpawnerManager* manager = MonsterSpawnerManager.Get();
    // Without a manager the boss has no spawn point, but its id is still drawn and announced.
    _bossSpawner = manager ? manager->RandomGetNormalSpawner() : nullptr;
    ShowOnly(_bossSpawner.Get());
    _bossId = _stageData.BossEnemyDataSO.enemyData.MonsterPoolSO.WeightRandomGetMonsterId(*NewFieldRandom());
    Game::SendEvent(GameEvents::Stage_stageBoss_Set, _bossId);
}

// Uses the first boss entry and its first spawn point alone. The checks precede the writes to
// _bossSpawner and _bossId, so a throw leaves the earlier boss in place.
void StageHandler::SetStoryBoss() {
    const auto& bosses = _storyStageData.BossStoryEnemyDataSO.Datas;
    if (bosses.empty() || bosses[0].spawnerIdArray.empty())
        throw std::out_of_range("StageHandler: the story stage has no boss entry with a spawn point");
    const StoryEnemyData& boss = bosses[0];
    ::MonsterSpawnerManager* manager = MonsterSpawnerManager.Get();
    const int index = boss.spawnerIdArray[0];
    // With four normal spawners, indices 0 to 3 pass; 4 and -1 throw.
    if (!manager || index < 0 || static_cast<std::size_t>(index) >= manager->NormalMonsterSpawnerList.size())
        throw std::out_of_range("StageHandler: the story boss's spawn point is not in the normal list");
    _bossSpawner = manager->NormalMonsterSpawnerList[static_cast<std::size_t>(index)];
    ShowOnly(_bossSpawner.Get());
    _bossId = boss.monsterId;
    Game::SendEvent(GameEvents::Stage_stageBoss_Set, _bossId);
}

void StageHandler::StartBattle() {
    ReadBattleCoinInterval();
    Game::SendEvent(GameEvents::Stage_Start);
    ::StageBattleHandler* ticker = StageBattleHandler.Get();
    ::MonsterSpawnerManager* manager = MonsterSpawnerManager.Get();
    // The coin interval is read and Stage_Start sent even when no waves can be started.
    if (!ticker || !manager)
        return;
    ticker->SetBattle(&_stageData, nullptr, *manager);
    // A handle, since the routines wait across frames and the ticker may be gone when they resume.
    engine::Handle<::StageBattleHandler> handle(ticker);
    engine::StartRoutine(*this, ::StageBattleHandler::OnNormalEnemyComing(handle));
    engine::StartRoutine(*this, ::StageBattleHandler::OnWildEnemyComing(handle));
    // Spawner and id are passed by value, so preparing another stage does not change a boss
    // already on its way.
    engine::StartRoutine(*this, ::StageBattleHandler::OnBossEnemyComing(handle, _bossSpawner, _bossId));
}

void StageHandler::StartStoryBattle() {
    ReadBattleCoinInterval();
    Game::SendEvent(GameEvents::Stage_Start);
    ::StageBattleHandler* ticker = StageBattleHandler.Get();
    ::MonsterSpawnerManager* manager = MonsterSpawnerManager.Get();
    if (!ticker || !manager)
        return;
    ticker->SetBattle(nullptr, &_storyStageData, *manager);
    engine::Handle<::StageBattleHandler> handle(ticker);
    engine::StartRoutine(*this, ::StageBattleHandler::OnNormalEnemyComingStory(handle));
    engine::StartRoutine(*this, ::StageBattleHandler::OnWildEnemyComingStory(handle));
    engine::StartRoutine(*this, ::StageBattleHandler::OnBossEnemyComingStory(handle, _bossSpawner, _bossId));
    engine::StartRoutine(*this, ::StageBattleHandler::OnQipaoEnemyComing(handle));
}

void StageHandler::FinishBattle() {
    // Routines stop before the triggers are dropped, so none can install a new one afterwards.
    // This ends every routine on this object, so nothing that must outlast the battle may run
    // here.
    engine::StopAllRoutines(*this);
    if (::StageBattleHandler* ticker = StageBattleHandler.Get())
        ticker->ClearTimerTrigger();
}
