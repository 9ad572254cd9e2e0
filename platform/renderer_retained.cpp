// renderer_retained.cpp -- the last picture kept whole, so a frame much like it redraws only the boxes where it differs
//
// A pixel outside every triangle that changed since the kept frame is hit by the same
// triangles in the same order, drawn the same way: it keeps its colour. So the kept
// picture stays true when just those boxes are drawn again over it.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>

#include "platform/renderer.h"

namespace {

// Copying the kept picture costs a whole window of pixels, and each box a pass of its own.
// Its cost against drawing the frame whole: to be made it must save a tenth; once made, it
// is kept while it costs little more, as letting it go means making it again.
constexpr float KEPT_GAIN = 0.9f;
constexpr float KEPT_HOLD = 1.2f;
constexpr float MERGE_SLACK = 2048.0f;     // pixels two boxes may grow by to become one
constexpr size_t MOST_CHANGED = 1024;      // changed triangles beyond which the frame is drawn whole
constexpr size_t MOST_CALLS = 12;          // GL calls a frame may take, the copy among them
// Boxes beyond this many are first gathered into the cells of a coarse grid, so merging
// them stays cheap however many triangles moved.
constexpr size_t MOST_LOOSE_BOXES = 48;
constexpr int GATHER_COLUMNS = 8;
constexpr int GATHER_ROWS = 6;

// Triangles ahead in either frame where one that dropped or added a few finds the other
// again: the rest of its triangles then count as unchanged.
constexpr size_t RESYNC_AHEAD = 16;

// Lives while the window is open: the frame drawn last, and whether the kept picture shows it.
struct Retained {
    RenderFrame last;
    std::vector<int> lastRunOf;  // the run of each of its triangles
    RetainedKey key{};
    int kept = 0;
    int lastIsFrame = 0;  // the comparison brought last up to the frame as it went
};

Retained retained;

// Lives for a frame: the kept picture's size against the window's.
struct Target {
    int width, height;
    float halfWidth, halfHeight;
    float scaleX, scaleY;  // kept pixels per window pixel
};

Target target;
RetainedPlan plan;
std::vector<RenderBox> triangleBoxes;
std::vector<int> triangleRuns;  // the run of each of this frame's triangles
int triangleRunsKnown = 0;      // worked out for this frame
std::vector<RenderBox> looseBoxes;  // where triangles changed, one box each
std::vector<RenderBox> changedBoxes;

int SameKey(const RetainedKey& a, const RetainedKey& b)
{
    return a.width == b.width && a.height == b.height && a.coveredWhole == b.coveredWhole &&
           std::equal(a.clear, a.clear + 3, b.clear) && a.inWindow == b.inWindow;
}

// Drawn the same way: the same texture, blending, program and colour.
int SameDrawing(const RenderRun& a, const RenderRun& b)
{
    return a.texture == b.texture && a.blend == b.blend && a.program == b.program &&
           std::memcmp(a.colour, b.colour, sizeof a.colour) == 0;
}

int SameRun(const RenderRun& a, const RenderRun& b)
{
    return SameDrawing(a, b) && a.first == b.first && a.count == b.count;
}

// The kept frame and this one differ only in their vertices, so they pair up by index.
int SameLayout(const RenderFrame& a, const RenderFrame& b)
{
    if (a.vertices.size() != b.vertices.size() || a.runs.size() != b.runs.size())
        return 0;
    for (size_t i = 0; i < a.runs.size(); ++i)
        if (!SameRun(a.runs[i], b.runs[i]))
            return 0;
    return 1;
}

// Every run is of whole triangles, which then each have a run.
int WholeTriangles(const RenderFrame& frame)
{
    for (const RenderRun& run : frame.runs)
        if (run.count % 3 != 0 || run.first % 3 != 0)
            return 0;
    return 1;
}

void RunsOfTriangles(const RenderFrame& frame, std::vector<int>& runOf)
{
    runOf.assign(frame.vertices.size() / 3, -1);
    for (size_t r = 0; r < frame.runs.size(); ++r)
        for (int t = frame.runs[r].first / 3; t < (frame.runs[r].first + frame.runs[r].count) / 3; ++t)
            runOf[static_cast<size_t>(t)] = static_cast<int>(r);
}

// std::min and std::max, not fmin and fmax: a plain compare, as this runs for every triangle.
RenderBox TriangleBox(const RenderVertex* v)
{
    return {std::min({v[0].x, v[1].x, v[2].x}), std::max({v[0].x, v[1].x, v[2].x}),
            std::min({v[0].y, v[1].y, v[2].y}), std::max({v[0].y, v[1].y, v[2].y})};
}

float BoxArea(const RenderBox& b)
{
    return std::max(0.0f, b.right - b.left) * std::max(0.0f, b.top - b.bottom);
}

RenderBox Union(const RenderBox& a, const RenderBox& b)
{
    return {std::fmin(a.left, b.left), std::fmax(a.right, b.right), std::fmin(a.bottom, b.bottom),
            std::fmax(a.top, b.top)};
}

RenderBox Intersection(const RenderBox& a, const RenderBox& b)
{
    return {std::max(a.left, b.left), std::min(a.right, b.right), std::max(a.bottom, b.bottom),
            std::min(a.top, b.top)};
}

float TriangleArea(const RenderVertex* v)
{
    return std::fabs((v[1].x - v[0].x) * (v[2].y - v[0].y) - (v[2].x - v[0].x) * (v[1].y - v[0].y)) * 0.5f;
}

// A box joins any it overlaps or nearly fills a union with; the union may then meet others.
void AddChanged(RenderBox box)
{
    for (size_t i = 0; i < changedBoxes.size();) {
        RenderBox joined = Union(changedBoxes[i], box);
        if (BoxArea(joined) > BoxArea(changedBoxes[i]) + BoxArea(box) + MERGE_SLACK) {
            ++i;
            continue;
        }
        box = joined;
        changedBoxes[i] = changedBoxes.back();
        changedBoxes.pop_back();
        i = 0;
    }
    changedBoxes.push_back(box);
}

// Many boxes become one per cell of a coarse grid, by where their centres lie.
void GatherLooseBoxes(const RenderBox& window)
{
    std::array<RenderBox, GATHER_COLUMNS * GATHER_ROWS> cells;
    std::array<int, GATHER_COLUMNS * GATHER_ROWS> used{};
    float width = window.right - window.left, height = window.top - window.bottom;
    for (const RenderBox& box : looseBoxes) {
        int column = static_cast<int>(((box.left + box.right) * 0.5f - window.left) / width * GATHER_COLUMNS);
        int row = static_cast<int>(((box.bottom + box.top) * 0.5f - window.bottom) / height * GATHER_ROWS);
        size_t cell = static_cast<size_t>(std::clamp(row, 0, GATHER_ROWS - 1) * GATHER_COLUMNS +
                                          std::clamp(column, 0, GATHER_COLUMNS - 1));
        cells[cell] = used[cell] ? Union(cells[cell], box) : box;
        used[cell] = 1;
    }
    looseBoxes.clear();
    for (size_t cell = 0; cell < cells.size(); ++cell)
        if (used[cell])
            looseBoxes.push_back(cells[cell]);
}

// A changed triangle's box, where it reaches into the window.
void AddLooseBox(const RenderVertex* v, const RenderBox& window)
{
    RenderBox inside = Intersection(TriangleBox(v), window);
    if (inside.left < inside.right && inside.bottom < inside.top)
        looseBoxes.push_back(inside);
}

// Laid out alike, triangle i of one frame is triangle i of the other: where one differs,
// its box there and here, and the kept frame takes its new vertices. Returns how many
// differ, or stops once more than most do.
size_t PairInPlace(const RenderFrame& frame, const RenderBox& window, size_t most)
{
    size_t changed = 0;
    const RenderVertex* now = frame.vertices.data();
    RenderVertex* before = retained.last.vertices.data();
    for (size_t i = 0; i + 2 < frame.vertices.size() && changed <= most; i += 3) {
        if (std::memcmp(now + i, before + i, 3 * sizeof(RenderVertex)) == 0)
            continue;
        ++changed;
        AddLooseBox(before + i, window);
        AddLooseBox(now + i, window);
        std::memcpy(before + i, now + i, 3 * sizeof(RenderVertex));
    }
    return changed;
}

// Otherwise the two frames' triangles are walked side by side, each pair drawn alike at
// the same place passed over; where they part, the nearest place ahead where one frame
// meets the other's triangle again takes up the walk, and the triangles skipped to get
// there changed. Any pixel outside their boxes is drawn by the same triangles in the same
// order in both frames. Returns how many changed, or stops once more than most did.
size_t PairAcross(const RenderFrame& frame, const RenderBox& window, size_t most)
{
    const RenderFrame& last = retained.last;
    RunsOfTriangles(frame, triangleRuns);
    triangleRunsKnown = 1;
    size_t olds = last.vertices.size() / 3, news = frame.vertices.size() / 3, i = 0, j = 0, changed = 0;
    auto same = [&](size_t a, size_t b) {
        int lastRun = retained.lastRunOf[a], run = triangleRuns[b];
        return lastRun >= 0 && run >= 0 &&
               std::memcmp(&last.vertices[a * 3], &frame.vertices[b * 3], 3 * sizeof(RenderVertex)) == 0 &&
               SameDrawing(last.runs[static_cast<size_t>(lastRun)], frame.runs[static_cast<size_t>(run)]);
    };
    auto old = [&](size_t a) { AddLooseBox(&last.vertices[a * 3], window), ++changed; };
    auto added = [&](size_t b) { AddLooseBox(&frame.vertices[b * 3], window), ++changed; };
    while (i < olds && j < news && changed <= most) {
        if (same(i, j)) {
            ++i, ++j;
            continue;
        }
        size_t ahead = 1;
        while (ahead <= RESYNC_AHEAD && !(i + ahead < olds && same(i + ahead, j)) &&
               !(j + ahead < news && same(i, j + ahead)))
            ++ahead;
        if (ahead > RESYNC_AHEAD)
            old(i++), added(j++);
        else if (i + ahead < olds && same(i + ahead, j))
            for (size_t end = i + ahead; i < end;)
                old(i++);
        else
            for (size_t end = j + ahead; j < end;)
                added(j++);
    }
    for (; i < olds && changed <= most; ++i)
        old(i);
    for (; j < news && changed <= most; ++j)
        added(j);
    return changed;
}

// One pass over the triangles: each one's box, for planning, and its area, toward what the
// frame costs drawn whole; then the boxes where it differs from the kept frame. Returns 0
// when too many changed for the boxes to be worth working out.
int CompareTriangles(const RenderFrame& frame, const RenderBox& window, float* whole)
{
    triangleBoxes.resize(frame.vertices.size() / 3);
    looseBoxes.clear();
    changedBoxes.clear();
    for (size_t i = 0; i + 2 < frame.vertices.size(); i += 3) {
        triangleBoxes[i / 3] = TriangleBox(&frame.vertices[i]);
        *whole += TriangleArea(&frame.vertices[i]);
    }
    int inPlace = SameLayout(frame, retained.last);
    size_t changed = inPlace ? PairInPlace(frame, window, MOST_CHANGED) : PairAcross(frame, window, MOST_CHANGED);
    if (changed > MOST_CHANGED)
        return 0;
    retained.lastIsFrame = inPlace;
    if (looseBoxes.size() > MOST_LOOSE_BOXES)
        GatherLooseBoxes(window);
    for (const RenderBox& box : looseBoxes)
        AddChanged(box);
    return 1;
}

// A box as the whole pixels of the kept picture whose centres it may hold, with a pixel to spare.
RetainedBox Snapped(const RenderBox& box)
{
    const Target& t = target;
    int left = std::max(0, static_cast<int>(std::floor((box.left + t.halfWidth) * t.scaleX)) - 1);
    int right = std::min(t.width, static_cast<int>(std::ceil((box.right + t.halfWidth) * t.scaleX)) + 1);
    int bottom = std::max(0, static_cast<int>(std::floor((box.bottom + t.halfHeight) * t.scaleY)) - 1);
    int top = std::min(t.height, static_cast<int>(std::ceil((box.top + t.halfHeight) * t.scaleY)) + 1);
    return {left, bottom, right - left, top - bottom};
}

// Back in window pixels, grown by one: any triangle that can reach a pixel of the box reaches into it.
RenderBox Reach(const RetainedBox& box)
{
    const Target& t = target;
    return {box.x / t.scaleX - t.halfWidth - 1.0f, (box.x + box.width) / t.scaleX - t.halfWidth + 1.0f,
            box.y / t.scaleY - t.halfHeight - 1.0f, (box.y + box.height) / t.scaleY - t.halfHeight + 1.0f};
}

// Which boxes may reach each cell of the window, so a triangle is tested against those
// of its cells alone. A bit per box: there are never more boxes than calls.
constexpr int REACH_CELL = 64;  // window pixels
static_assert(MOST_CALLS <= 16, "a box's bit in a cell's mask");

struct CellRange {
    int c0, c1, r0, r1;  // inclusive
};

// Lives for a plan.
struct ReachGrid {
    int columns = 0, rows = 0;
    std::vector<uint16_t> masks;
    std::vector<RenderBox> reach;           // per box
    RenderBox all{};                        // round every box's reach
    std::vector<std::vector<unsigned>> indices;  // per box, the runs' in turn
    std::vector<std::vector<RetainedDraw>> draws;
};

ReachGrid grid;

// Left of or below the window rounds to its first cell, as it would floored.
CellRange CellsOf(const RenderBox& box)
{
    const Target& t = target;
    constexpr float PER_PIXEL = 1.0f / REACH_CELL;
    auto at = [](float x, float half, int count) {
        return std::min(count - 1, static_cast<int>(std::max(0.0f, (x + half) * PER_PIXEL)));
    };
    return {at(box.left, t.halfWidth, grid.columns), at(box.right, t.halfWidth, grid.columns),
            at(box.bottom, t.halfHeight, grid.rows), at(box.top, t.halfHeight, grid.rows)};
}

uint16_t MaskOf(const RenderBox& box)
{
    CellRange r = CellsOf(box);
    uint16_t mask = 0;
    for (int row = r.r0; row <= r.r1; ++row)
        for (int column = r.c0; column <= r.c1; ++column)
            mask |= grid.masks[static_cast<size_t>(row) * grid.columns + column];
    return mask;
}

// The boxes snapped to pixels, each marked in the cells its reach touches. Returns their cost.
float PlaceBoxes(const RenderFrame& frame)
{
    grid.columns = static_cast<int>(std::ceil(2.0f * target.halfWidth / REACH_CELL));
    grid.rows = static_cast<int>(std::ceil(2.0f * target.halfHeight / REACH_CELL));
    grid.masks.assign(static_cast<size_t>(grid.columns) * grid.rows, 0);
    grid.reach.clear();
    grid.indices.resize(changedBoxes.size());
    grid.draws.resize(changedBoxes.size());
    float cost = 0.0f;
    for (size_t b = 0; b < changedBoxes.size(); ++b) {
        plan.boxes.push_back(Snapped(changedBoxes[b]));
        grid.reach.push_back(Reach(plan.boxes.back()));
        grid.indices[b].clear();
        grid.draws[b].clear();
        cost += RendererTuning().boxCost + (frame.coveredWhole ? 0.0f : BoxArea(grid.reach.back()));
        grid.all = b == 0 ? grid.reach.back() : Union(grid.all, grid.reach.back());
        CellRange r = CellsOf(grid.reach.back());
        for (int row = r.r0; row <= r.r1; ++row)
            for (int column = r.c0; column <= r.c1; ++column)
                grid.masks[static_cast<size_t>(row) * grid.columns + column] |= static_cast<uint16_t>(1u << b);
    }
    return cost;
}

// The run's triangles that reach into each box, added to that box's. Returns their cost,
// or as soon as it passes most, what it came to by then.
float ReachRun(const RenderRun& run, int r, float most)
{
    float cost = 0.0f;
    for (size_t b = 0; b < grid.draws.size(); ++b)
        grid.draws[b].push_back({static_cast<int>(b), r, static_cast<int>(grid.indices[b].size()), 0});
    for (int t = run.first; t + 2 < run.first + run.count; t += 3) {
        const RenderBox& box = triangleBoxes[t / 3];
        if (box.left > grid.all.right || box.right < grid.all.left || box.bottom > grid.all.top ||
            box.top < grid.all.bottom)
            continue;
        for (unsigned mask = MaskOf(box); mask; mask &= mask - 1) {
            size_t b = static_cast<size_t>(__builtin_ctz(mask));
            RenderBox inside = Intersection(box, grid.reach[b]);
            if (inside.left > inside.right || inside.bottom > inside.top)
                continue;
            cost += BoxArea(inside);
            for (int k = 0; k < 3; ++k)
                grid.indices[b].push_back(static_cast<unsigned>(t + k));
        }
        if (cost > most)
            return cost;
    }
    for (size_t b = 0; b < grid.draws.size(); ++b) {
        RetainedDraw& draw = grid.draws[b].back();
        draw.count = static_cast<int>(grid.indices[b].size()) - draw.first;
        if (draw.count == 0)
            grid.draws[b].pop_back();
    }
    return cost;
}

// Per box, per run: the triangles that reach into the box, as indices, in their order.
// Returns their cost; once past most, no more is worked out and the plan is not whole.
float PlanBoxes(const RenderFrame& frame, float most)
{
    plan.boxes.clear();
    plan.draws.clear();
    plan.indices.clear();
    float cost = PlaceBoxes(frame);
    for (size_t r = 0; r < frame.runs.size() && cost <= most && !changedBoxes.empty(); ++r)
        cost += ReachRun(frame.runs[r], static_cast<int>(r), most - cost);
    if (cost > most)
        return cost;
    for (size_t b = 0; b < grid.draws.size(); ++b) {
        int offset = static_cast<int>(plan.indices.size());
        plan.indices.insert(plan.indices.end(), grid.indices[b].begin(), grid.indices[b].end());
        for (RetainedDraw draw : grid.draws[b]) {
            draw.first += offset;
            plan.draws.push_back(draw);
        }
    }
    return cost;
}

// The two boxes whose union adds the fewest pixels become one.
void MergeCheapestPair()
{
    size_t first = 0, second = 1;
    float best = INFINITY;
    for (size_t i = 0; i < changedBoxes.size(); ++i)
        for (size_t j = i + 1; j < changedBoxes.size(); ++j) {
            const RenderBox &a = changedBoxes[i], &b = changedBoxes[j];
            float growth = BoxArea(Union(a, b)) - BoxArea(a) - BoxArea(b);
            if (growth < best) {
                best = growth;
                first = i;
                second = j;
            }
        }
    changedBoxes[first] = Union(changedBoxes[first], changedBoxes[second]);
    changedBoxes.erase(changedBoxes.begin() + static_cast<long>(second));
}

// Boxes are merged while the frame would take more calls than it may: first down to as
// many boxes as calls, then one more merge for each plan that still takes too many. A
// plan that costs more than most is given up.
float PlanCalls(const RenderFrame& frame, float most)
{
    while (changedBoxes.size() + 1 > MOST_CALLS)
        MergeCheapestPair();
    float cost = PlanBoxes(frame, most);
    while (cost <= most && plan.draws.size() + 1 > MOST_CALLS && changedBoxes.size() > 1) {
        MergeCheapestPair();
        cost = PlanBoxes(frame, most);
    }
    return cost;
}

void Remember(const RenderFrame& frame, const RetainedKey& key, int kept)
{
    if (!retained.lastIsFrame) {
        retained.last.vertices.assign(frame.vertices.begin(), frame.vertices.end());
        retained.last.runs.assign(frame.runs.begin(), frame.runs.end());
        if (triangleRunsKnown)
            retained.lastRunOf.swap(triangleRuns);
        else
            RunsOfTriangles(frame, retained.lastRunOf);
    }
    retained.lastIsFrame = 0;
    retained.key = key;
    retained.kept = kept;
}

int PlanMode(const RenderFrame& frame, const RetainedKey& key)
{
    if (!SameKey(key, retained.key) || !WholeTriangles(frame) || retained.last.vertices.empty())
        return RETAINED_NONE;
    const Target& t = target;
    RenderBox window{-t.halfWidth, t.halfWidth, -t.halfHeight, t.halfHeight};
    float whole = frame.coveredWhole ? 0.0f : BoxArea(window);
    if (!CompareTriangles(frame, window, &whole))
        return RETAINED_NONE;
    // In the window's back buffer the boxes need only cost less than the frame drawn whole.
    float most = key.inWindow ? whole : whole * (retained.kept ? KEPT_HOLD : KEPT_GAIN) - BoxArea(window);
    if (PlanCalls(frame, most) > most || plan.draws.size() + 1 > MOST_CALLS)
        return RETAINED_NONE;
    return retained.kept ? RETAINED_UPDATE : RETAINED_BUILD;
}

}  // namespace

const RetainedPlan& RetainedPlanFrame(const RenderFrame& frame, const RetainedKey& key, float halfWidth,
                                      float halfHeight)
{
    target = {key.width, key.height, halfWidth, halfHeight, key.width / (2.0f * halfWidth),
              key.height / (2.0f * halfHeight)};
    triangleRunsKnown = 0;
    plan.mode = PlanMode(frame, key);
    if (plan.mode != RETAINED_UPDATE) {
        plan.boxes.clear();
        plan.draws.clear();
        plan.indices.clear();
    }
    Remember(frame, key, plan.mode != RETAINED_NONE || key.inWindow);
    return plan;
}

int RetainedShowsLast()
{
    return retained.kept;
}

void RetainedForget()
{
    retained.kept = 0;
    retained.last.runs.clear();
    retained.last.vertices.clear();
    retained.lastRunOf.clear();
}

void RetainedRelease()
{
    retained = Retained{};
    plan = RetainedPlan{};
    target = Target{};
    triangleBoxes = {};
    triangleRuns = {};
    triangleRunsKnown = 0;
    grid = ReachGrid{};
    looseBoxes = {};
    changedBoxes = {};
}
