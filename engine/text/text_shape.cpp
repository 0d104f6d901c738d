// Shaping a string into positioned glyphs, paragraph by paragraph:
//   1. FriBidi: base direction and embedding levels (logical order).
//   2. Script and font for each character; runs of equal level, font and script.
//   3. HarfBuzz shapes each run in its direction, with the whole paragraph as context.
//   4. Greedy wrapping in logical order at spaces, never inside a cluster.
//   5. Each line's runs are put in visual order (UAX #9 rule L2) and aligned.
#include "engine/text/text_local.h"
#include "engine/text/utf8.h"

#include <fribidi.h>

#include <algorithm>
#include <cmath>

namespace lr {

namespace {

using text_detail::DecodedText;

struct Run {
  uint32_t begin = 0, end = 0;  // characters [begin, end) of the paragraph
  int level = 0;
  uint8_t font = kFontLatin;
  hb_script_t script = HB_SCRIPT_COMMON;
  std::vector<hb_glyph_info_t> infos;
  std::vector<hb_glyph_position_t> positions;
};

struct LineRange {
  uint32_t begin = 0, contentEnd = 0, end = 0;  // glyphs come from [begin, contentEnd); the line shows [begin, end)
};

bool IsBreakSpace(char32_t c) {
  return c == U' ' || c == 0x1680 || (c >= 0x2000 && c <= 0x200B && c != 0x2007) || c == 0x205F || c == 0x3000;
}

bool IsAttached(hb_unicode_funcs_t* ufuncs, char32_t c) {
  // Marks and format characters (ZWJ, ZWNJ, bidi controls) must stay in their base's run,
  // or the cluster would be split across fonts.
  switch (hb_unicode_general_category(ufuncs, c)) {
    case HB_UNICODE_GENERAL_CATEGORY_NON_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_SPACING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_ENCLOSING_MARK:
    case HB_UNICODE_GENERAL_CATEGORY_FORMAT:
      return true;
    default:
      return false;
  }
}

bool IsRealScript(hb_script_t s) {
  return s != HB_SCRIPT_COMMON && s != HB_SCRIPT_INHERITED && s != HB_SCRIPT_UNKNOWN;
}

// Common and inherited characters (digits, spaces, punctuation, marks) take the script of
// the character before them, or of the first real script after them at the start.
std::vector<hb_script_t> ResolveScripts(hb_unicode_funcs_t* ufuncs, const std::vector<char32_t>& text) {
  std::vector<hb_script_t> scripts(text.size(), HB_SCRIPT_COMMON);
  hb_script_t current = HB_SCRIPT_INVALID;
  for (size_t i = 0; i < text.size(); ++i) {
    scripts[i] = hb_unicode_script(ufuncs, text[i]);
    if (IsRealScript(scripts[i])) {
      if (current == HB_SCRIPT_INVALID) std::fill(scripts.begin(), scripts.begin() + static_cast<ptrdiff_t>(i), scripts[i]);
      current = scripts[i];
    } else if (current != HB_SCRIPT_INVALID) {
      scripts[i] = current;
    }
  }
  if (current == HB_SCRIPT_INVALID) std::fill(scripts.begin(), scripts.end(), HB_SCRIPT_LATIN);
  return scripts;
}

std::vector<FriBidiLevel> ResolveLevels(const std::vector<char32_t>& text, TextDirection direction, bool* rtl) {
  const auto n = static_cast<FriBidiStrIndex>(text.size());
  std::vector<FriBidiCharType> types(text.size());
  std::vector<FriBidiBracketType> brackets(text.size());
  std::vector<FriBidiLevel> levels(text.size(), 0);
  const auto* chars = reinterpret_cast<const FriBidiChar*>(text.data());
  static_assert(sizeof(FriBidiChar) == sizeof(char32_t));
  fribidi_get_bidi_types(chars, n, types.data());
  fribidi_get_bracket_types(chars, n, types.data(), brackets.data());
  FriBidiParType base = direction == TextDirection::LeftToRight   ? FRIBIDI_PAR_LTR
                        : direction == TextDirection::RightToLeft ? FRIBIDI_PAR_RTL
                                                                  : FRIBIDI_PAR_ON;
  if (n > 0 && fribidi_get_par_embedding_levels_ex(types.data(), brackets.data(), n, &base, levels.data()) == 0) {
    // FriBidi only fails on allocation; show the text in logical order rather than nothing.
    std::fill(levels.begin(), levels.end(), FRIBIDI_IS_RTL(base) ? 1 : 0);
  }
  if (n == 0 && base == FRIBIDI_PAR_ON) base = FRIBIDI_PAR_LTR;
  *rtl = FRIBIDI_IS_RTL(base);
  return levels;
}

std::vector<Run> ItemizeRuns(const TextEngine::Impl& impl, const std::vector<char32_t>& text,
                             const std::vector<FriBidiLevel>& levels) {
  hb_unicode_funcs_t* ufuncs = hb_unicode_funcs_get_default();
  const std::vector<hb_script_t> scripts = ResolveScripts(ufuncs, text);
  std::vector<Run> runs;
  for (uint32_t i = 0; i < text.size(); ++i) {
    const char32_t c = text[i];
    hb_script_t script = scripts[i];
    uint8_t font = script == HB_SCRIPT_ARABIC ? kFontArabic : kFontLatin;
    if (i > 0 && IsAttached(ufuncs, c)) {
      font = runs.back().font;
      script = runs.back().script;
    } else if (!impl.HasGlyph(font, c)) {
      const uint8_t other = font == kFontArabic ? kFontLatin : kFontArabic;
      if (impl.HasGlyph(other, c)) {
        font = other;
        // A neutral borrowed into the other font shapes with that font's own rules.
        if (!IsRealScript(hb_unicode_script(ufuncs, c))) script = other == kFontArabic ? HB_SCRIPT_ARABIC : HB_SCRIPT_COMMON;
      }
    }
    if (runs.empty() || runs.back().level != levels[i] || runs.back().font != font || runs.back().script != script) {
      Run run;
      run.begin = i;
      run.level = levels[i];
      run.font = font;
      run.script = script;
      runs.push_back(std::move(run));
    }
    runs.back().end = i + 1;
  }
  return runs;
}

void ShapeRun(TextEngine::Impl& impl, const std::vector<char32_t>& text, uint32_t size64, Run* run) {
  LoadedFont& font = impl.fonts[run->font];
  if (font.hbScale != static_cast<int>(size64)) {
    hb_font_set_scale(font.hb, static_cast<int>(size64), static_cast<int>(size64));
    font.hbScale = static_cast<int>(size64);
  }
  hb_buffer_t* buf = impl.buffer;
  hb_buffer_clear_contents(buf);
  // The whole paragraph goes in as context so joining and kerning see across run edges.
  hb_buffer_add_utf32(buf, reinterpret_cast<const uint32_t*>(text.data()), static_cast<int>(text.size()),
                      run->begin, static_cast<int>(run->end - run->begin));
  hb_buffer_set_direction(buf, (run->level & 1) != 0 ? HB_DIRECTION_RTL : HB_DIRECTION_LTR);
  hb_buffer_set_script(buf, run->script);
  hb_buffer_set_language(buf, hb_language_from_string(run->font == kFontArabic ? "ar" : "en", -1));
  unsigned flags = HB_BUFFER_FLAG_DEFAULT;
  if (run->begin == 0) flags |= HB_BUFFER_FLAG_BOT;
  if (run->end == text.size()) flags |= HB_BUFFER_FLAG_EOT;
  hb_buffer_set_flags(buf, static_cast<hb_buffer_flags_t>(flags));
  hb_shape(font.hb, buf, nullptr, 0);
  unsigned count = 0;
  const hb_glyph_info_t* infos = hb_buffer_get_glyph_infos(buf, &count);
  const hb_glyph_position_t* positions = hb_buffer_get_glyph_positions(buf, &count);
  run->infos.assign(infos, infos + count);
  run->positions.assign(positions, positions + count);
}

// Greedy wrapping over words (a word keeps its trailing spaces, which never count towards
// the width). A word wider than the whole line is cut between clusters.
std::vector<LineRange> BreakLines(const std::vector<char32_t>& text, const std::vector<float>& advance,
                                  const std::vector<bool>& clusterStart, float maxWidth) {
  std::vector<LineRange> lines;
  const auto n = static_cast<uint32_t>(text.size());
  LineRange line;
  float lineWidth = 0, pendingSpace = 0;
  const auto finish = [&](uint32_t at) {
    line.end = at;
    lines.push_back(line);
    line = LineRange{at, at, at};
    lineWidth = 0;
    pendingSpace = 0;
  };
  uint32_t i = 0;
  while (i < n) {
    const uint32_t wordBegin = i;
    float wordWidth = 0, spaceWidth = 0;
    while (i < n && !IsBreakSpace(text[i])) wordWidth += advance[i++];
    const uint32_t wordEnd = i;
    while (i < n && IsBreakSpace(text[i])) spaceWidth += advance[i++];
    if (maxWidth > 0) {
      if (line.contentEnd > line.begin && lineWidth + pendingSpace + wordWidth > maxWidth) finish(wordBegin);
      uint32_t from = wordBegin;
      while (lineWidth + pendingSpace + wordWidth > maxWidth && wordEnd > from) {
        // Too long for an empty line: take as many whole clusters as fit, at least one.
        float taken = 0;
        uint32_t cut = from;
        while (cut < wordEnd) {
          uint32_t next = cut + 1;
          float w = advance[cut];
          while (next < wordEnd && !clusterStart[next]) w += advance[next++];
          if (cut > from && lineWidth + pendingSpace + taken + w > maxWidth) break;
          taken += w;
          cut = next;
        }
        if (cut >= wordEnd) break;
        line.contentEnd = cut;
        finish(cut);
        wordWidth -= taken;
        from = cut;
      }
    }
    lineWidth += pendingSpace + wordWidth;
    if (wordEnd > line.begin) line.contentEnd = std::max(line.contentEnd, wordEnd);
    pendingSpace = spaceWidth;
  }
  finish(n);
  return lines;
}

struct LineMetrics {
  float ascent = 0, descent = 0, gap = 0;
};

LineMetrics MetricsOf(const TextEngine::Impl& impl, const bool (&usesFont)[kFontCount], float pixelSize) {
  LineMetrics m;
  for (int f = 0; f < kFontCount; ++f) {
    if (!usesFont[f]) continue;
    const LoadedFont& font = impl.fonts[f];
    const float scale = pixelSize / static_cast<float>(font.unitsPerEm);
    m.ascent = std::max(m.ascent, static_cast<float>(font.ascender) * scale);
    m.descent = std::max(m.descent, static_cast<float>(font.descender) * scale);
    m.gap = std::max(m.gap, static_cast<float>(font.lineGap) * scale);
  }
  return m;
}

// UAX #9 L2: from the highest level down to the lowest odd one, reverse every stretch of
// runs at that level or higher.
std::vector<size_t> VisualOrder(const std::vector<int>& levels) {
  std::vector<size_t> order(levels.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  if (levels.empty()) return order;
  const int highest = *std::max_element(levels.begin(), levels.end());
  int lowestOdd = highest + 1;
  for (int l : levels) {
    if ((l & 1) != 0) lowestOdd = std::min(lowestOdd, l);
  }
  for (int level = highest; level >= lowestOdd; --level) {
    size_t i = 0;
    while (i < order.size()) {
      if (levels[order[i]] < level) {
        ++i;
        continue;
      }
      size_t j = i;
      while (j < order.size() && levels[order[j]] >= level) ++j;
      std::reverse(order.begin() + static_cast<ptrdiff_t>(i), order.begin() + static_cast<ptrdiff_t>(j));
      i = j;
    }
  }
  return order;
}

struct ParagraphOutput {
  ShapedText* out;
  const TextStyle* style;
  int linesLeft = 0;  // negative = unlimited
  bool usesFont[kFontCount] = {};
};

// Shapes one paragraph and appends its lines. Returns false when maxLines cut it short.
bool ShapeParagraph(TextEngine::Impl& impl, const DecodedText& decoded, uint32_t size64, ParagraphOutput* po) {
  std::vector<char32_t> text = decoded.codePoints;
  for (char32_t& c : text) {
    if (c == U'\t') c = U' ';
  }
  bool rtl = false;
  const std::vector<FriBidiLevel> levels = ResolveLevels(text, po->style->direction, &rtl);
  std::vector<Run> runs = ItemizeRuns(impl, text, levels);

  std::vector<float> advance(text.size(), 0.0f);
  std::vector<bool> clusterStart(text.size(), false);
  for (Run& run : runs) {
    ShapeRun(impl, text, size64, &run);
    for (size_t g = 0; g < run.infos.size(); ++g) {
      const uint32_t c = run.infos[g].cluster;
      if (c >= text.size()) continue;
      advance[c] += static_cast<float>(run.positions[g].x_advance) / 64.0f;
      clusterStart[c] = true;
    }
  }

  ShapedText& out = *po->out;
  const std::vector<LineRange> ranges = BreakLines(text, advance, clusterStart, po->style->maxWidth);
  for (size_t li = 0; li < ranges.size(); ++li) {
    if (po->linesLeft == 0) return false;
    if (po->linesLeft > 0) --po->linesLeft;
    const LineRange& range = ranges[li];
    TextLine line;
    line.rtl = rtl;
    line.firstGlyph = static_cast<uint32_t>(out.glyphs.size());
    line.textBegin = decoded.byteOffsets[range.begin];
    line.textEnd = decoded.byteOffsets[range.end];
    const auto lineIndex = static_cast<uint32_t>(out.lines.size());

    std::vector<size_t> lineRuns;
    std::vector<int> runLevels;
    for (size_t r = 0; r < runs.size(); ++r) {
      if (runs[r].begin < range.contentEnd && runs[r].end > range.begin) {
        lineRuns.push_back(r);
        runLevels.push_back(runs[r].level);
      }
    }
    float pen = 0;
    for (const size_t k : VisualOrder(runLevels)) {
      const Run& run = runs[lineRuns[k]];
      for (size_t g = 0; g < run.infos.size(); ++g) {
        const uint32_t c = run.infos[g].cluster;
        if (c < range.begin || c >= range.contentEnd) continue;
        const hb_glyph_position_t& p = run.positions[g];
        PositionedGlyph glyph;
        glyph.font = run.font;
        glyph.glyphId = run.infos[g].codepoint;
        glyph.x = pen + static_cast<float>(p.x_offset) / 64.0f;
        glyph.y = -static_cast<float>(p.y_offset) / 64.0f;  // baseline added below, once known
        glyph.advance = static_cast<float>(p.x_advance) / 64.0f;
        glyph.cluster = decoded.byteOffsets[c];
        glyph.line = lineIndex;
        pen += glyph.advance;
        po->usesFont[run.font] = true;
        out.glyphs.push_back(glyph);
      }
    }
    line.glyphCount = static_cast<uint32_t>(out.glyphs.size()) - line.firstGlyph;
    line.width = pen;
    out.lines.push_back(line);
  }
  return true;
}

float AlignOffset(Alignment alignment, bool rtl, float boxWidth, float lineWidth) {
  const float room = std::max(0.0f, boxWidth - lineWidth);
  switch (alignment) {
    case Alignment::Natural: return rtl ? room : 0.0f;
    case Alignment::Left: return 0.0f;
    case Alignment::Centre: return room * 0.5f;
    case Alignment::Right: return room;
  }
  return 0.0f;
}

}  // namespace

ShapedText ShapeText(TextEngine::Impl& impl, std::string_view utf8, const TextStyle& style) {
  ShapedText out;
  const uint32_t size64 = ToSize64(style.pixelSize);
  out.pixelSize = static_cast<float>(size64) / 64.0f;
  if (size64 == 0) {
    out.lines.emplace_back();
    return out;
  }
  ParagraphOutput po{&out, &style, style.maxLines > 0 ? style.maxLines : -1};
  size_t start = 0;
  while (true) {
    const size_t newline = utf8.find('\n', start);
    size_t end = newline == std::string_view::npos ? utf8.size() : newline;
    const size_t next = newline == std::string_view::npos ? utf8.size() : newline + 1;
    if (end > start && utf8[end - 1] == '\r') --end;
    const DecodedText decoded = text_detail::DecodeUtf8(utf8.substr(start, end - start), static_cast<uint32_t>(start));
    if (!ShapeParagraph(impl, decoded, size64, &po)) {
      out.truncated = true;
      break;
    }
    if (newline == std::string_view::npos) break;
    start = next;
    if (po.linesLeft == 0) {
      out.truncated = true;  // a further paragraph, even an empty one, was cut
      break;
    }
  }

  // Every line of a text gets the same box, from all the fonts it uses, so a paragraph
  // that mixes scripts keeps even spacing.
  if (!po.usesFont[kFontArabic]) po.usesFont[kFontLatin] = true;
  const LineMetrics m = MetricsOf(impl, po.usesFont, out.pixelSize);
  const float lineHeight = (m.ascent + m.descent + m.gap) * std::max(0.0f, style.lineSpacing);
  for (const TextLine& line : out.lines) out.contentWidth = std::max(out.contentWidth, line.width);
  out.width = style.maxWidth > 0 ? style.maxWidth : out.contentWidth;
  out.height = lineHeight * static_cast<float>(out.lines.size());
  float top = 0;
  for (TextLine& line : out.lines) {
    line.top = top;
    line.ascent = m.ascent;
    line.descent = m.descent;
    line.baseline = top + (lineHeight - m.ascent - m.descent) * 0.5f + m.ascent;
    top += lineHeight;
    line.x = AlignOffset(style.alignment, line.rtl, out.width, line.width);
    for (uint32_t g = line.firstGlyph; g < line.firstGlyph + line.glyphCount; ++g) {
      out.glyphs[g].x += line.x;
      out.glyphs[g].y += line.baseline;
    }
  }
  return out;
}

}  // namespace lr
