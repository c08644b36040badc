/*
 * Measures turning a nested save record into JSON text and parsing such text back. The field
 * tuples in the structs pair each key with a member and serve both directions. The benchmark
 * argument sets only the length of the goods list, so 100 against 5000 shows how the cost grows
 * with it.
 */
#include "engine/json/JsonRecord.h"

#include <benchmark/benchmark.h>

namespace {

struct Goods {
    int id = 0;
    int count = 0;
    int price = 0;
    bool sold = false;
    static auto JsonFields() {
        return std::tuple{engine::json::Field{"id", &Goods::id}, engine::json::Field{"count", &Goods::count},
                          engine::json::Field{"price", &Goods::price},
                          engine::json::Field{"sold", &Goods::sold}};
    }
};

struct SaveLike {
    int yuanBao = 0;
    std::int64_t Timestamp = 0;
    std::string name;
    std::vector<std::vector<int>> grid;
    std::vector<Goods> goods;
    static auto JsonFields() {
        return std::tuple{engine::json::Field{"yuanBao", &SaveLike::yuanBao},
                          engine::json::Field{"Timestamp", &SaveLike::Timestamp},
                          engine::json::Field{"name", &SaveLike::name},
                          engine::json::Field{"grid", &SaveLike::grid},
                          engine::json::Field{"goods", &SaveLike::goods}};
    }
};

SaveLike MakeSave(int goods) {
    SaveLike save;
    save.yuanBao = 12345;
    // Larger than 32 bits can hold, so the field has to stay a 64-bit integer.
    save.Timestamp = 1700000000123;
    save.name = "玩家一号";
    save.grid.assign(12, std::vector<int>(6, 3));
    // Varies the entries: i = 9 gives count 2, price 109 and sold false.
    for (int i = 0; i < goods; ++i)
        save.goods.push_back({i, i % 7, 100 + i, i % 2 == 0});
    return save;
}

void BM_SerializeSave(benchmark::State& state) {
    const SaveLike save = MakeSave(static_cast<int>(state.range(0)));
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::json::Serialize(save));
}
BENCHMARK(BM_SerializeSave)->Arg(100)->Arg(5000);

void BM_DeserializeSave(benchmark::State& state) {
    // Built once outside the loop, so only parsing is timed.
    const std::string text = engine::json::Serialize(MakeSave(static_cast<int>(state.range(0))));
    std::string error;
    for (auto _ : state)
        benchmark::DoNotOptimize(engine::json::Deserialize<SaveLike>(text, error));
    // Input bytes over all iterations, from which the library reports throughput.
    state.SetBytesProcessed(static_cast<std::int64_t>(state.iterations() * text.size()));
}
BENCHMARK(BM_DeserializeSave)->Arg(100)->Arg(5000);

} // namespace
