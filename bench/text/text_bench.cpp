// What a label costs per frame if it is reshaped: shaping, quads from a warm atlas, a picture.
#include "bench/support/text_engine.h"
#include "engine/text/text.h"

#include <benchmark/benchmark.h>


namespace {

lr::TextEngine& Engine() { return lr::bench::SharedTextEngine(); }

constexpr const char* kScore = "Score 0012345";
constexpr const char* kArabic = "اجمع العملات واقفز فوق القطارات بسرعة قبل أن يمسك بك الحارس";
constexpr const char* kEnglish = "Collect coins and jump over the trains before the guard catches you";

// The score is shaped with a width of 0 and the sentences with 400, so the wrapped cases differ
// from it in both text and width.
lr::TextStyle Style(float maxWidth) {
  lr::TextStyle style;
  style.pixelSize = 32.0f;
  style.maxWidth = maxWidth;
  return style;
}

void BM_ShapeScore(benchmark::State& state) {
  // The result is not used otherwise; DoNotOptimize keeps the compiler from dropping the work
  // being timed.
  for (auto _ : state) benchmark::DoNotOptimize(Engine().Shape(kScore, Style(0)));
}
BENCHMARK(BM_ShapeScore);

void BM_ShapeWrappedEnglish(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Engine().Shape(kEnglish, Style(400)));
}
BENCHMARK(BM_ShapeWrappedEnglish);

void BM_ShapeWrappedArabic(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Engine().Shape(kArabic, Style(400)));
}
BENCHMARK(BM_ShapeWrappedArabic);

void BM_LayoutQuadsWarmAtlas(benchmark::State& state) {
  const lr::ShapedText text = Engine().Shape(kArabic, Style(400));
  // This untimed layout meets the glyphs first, so the loop below measures placing quads and not
  // filling the atlas.
  Engine().LayoutQuads(text, {0, 0});
  for (auto _ : state) benchmark::DoNotOptimize(Engine().LayoutQuads(text, {10, 20}));
}
BENCHMARK(BM_LayoutQuadsWarmAtlas);

void BM_RenderToImage(benchmark::State& state) {
  // Shaped once before the loop, so the timing covers drawing the picture and leaves shaping out.
  const lr::ShapedText text = Engine().Shape(kArabic, Style(400));
  for (auto _ : state) benchmark::DoNotOptimize(Engine().RenderToImage(text, {1, 1, 1, 1}));
}
BENCHMARK(BM_RenderToImage);

}  // namespace
BENCHMARK_MAIN();
