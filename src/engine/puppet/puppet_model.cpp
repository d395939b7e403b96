#include "engine/puppet/puppet_model.h"

#include "engine/puppet/puppet_file.h"
#include "engine/render/draw_list.h"
#include "engine/render/texture.h"

namespace engine {
namespace {

using puppet_file::number;
using puppet_file::numbers;

constexpr int32_t kMaxDepth = 32;
// A layer is cut into rows of about this height, so that it can bend.
constexpr float kRowHeight = 40;
constexpr size_t kMaxRows = 24;
// `bend` is the sideways shift this far above or below the pivot.
constexpr float kBendReach = 100;

Vec2 readPoint(const Element& element, std::string_view name) {
  const std::vector<float> values = numbers(element, name, 2);
  return {values[0], values[1]};
}

Rect readRect(const Element& element, std::string_view name) {
  const std::vector<float> values = numbers(element, name, 4);
  return {values[0], values[1], values[2], values[3]};
}

Vec2 turned(Vec2 point, float degrees) {
  const float sine = std::sin(glm::radians(degrees));
  const float cosine = std::cos(glm::radians(degrees));
  return {point.x * cosine - point.y * sine, point.x * sine + point.y * cosine};
}

}  // namespace

PuppetModel::PuppetModel(std::string_view text, std::string_view path) {
  const Element root = puppet_file::parse(text, path, "puppet");
  root.blame([&] {
    m_canvasSize = readPoint(root, "size");
    if (m_canvasSize.x < 1 || m_canvasSize.y < 1) fail("the canvas is empty");
  });
  for (const Element& child : root.children) {
    child.blame([&] { child.tag == "parameter" ? readParameter(child) : readPart(child, {}, 0); });
  }
  std::ranges::stable_sort(m_layers, {}, &Layer::order);
  update();
}

void PuppetModel::readParameter(const Element& element) {
  const Vec2 range = readPoint(element, "range");
  const float rest = clampTo(number(element, "rest", 0), range.x, range.y);
  m_parameters[element.require("id")] = {range.x, range.y, rest, rest};
}

void PuppetModel::readPart(const Element& element, std::optional<size_t> parent, int32_t depth) {
  if (element.tag != "group" && element.tag != "layer") fail("this is no part of a puppet");
  if (depth > kMaxDepth) fail("the groups are nested too deeply");

  const size_t index = m_parts.size();
  const Vec2 inherited = parent ? m_parts[*parent].pivot : Vec2();
  m_parts.push_back({.id = element.get("id"),
                     .parent = parent,
                     .pivot = element.find("pivot") ? readPoint(element, "pivot") : inherited});
  if (element.tag == "layer") readLayer(element, index);

  for (const Element& child : element.children) {
    child.blame([&] {
      if (child.tag != "drive") return readPart(child, index, depth + 1);
      Drive drive = readDrive(child);
      if (!m_parameters.contains(drive.parameter)) fail("{} is not declared", drive.parameter);
      m_parts[index].drives.push_back(std::move(drive));
    });
  }
}

void PuppetModel::readLayer(const Element& element, size_t part) {
  Layer layer{
      .part = part, .order = number(element, "order", 0), .area = readRect(element, "area")};
  if (element.find("pixels")) {
    layer.pixels = readRect(element, "pixels");
    layer.texture = static_cast<size_t>(std::max(number(element, "texture", 0), 0.0f));
  }
  const auto rows = static_cast<size_t>(clampTo(layer.area.height / kRowHeight, 1, kMaxRows));
  layer.points.resize(2 * (rows + 1));
  m_layers.push_back(std::move(layer));
}

PuppetModel::Drive PuppetModel::readDrive(const Element& element) {
  Drive drive{.parameter = element.require("by"), .stops = numbers(element, "at")};
  puppet_file::requireRising(drive.stops);
  const size_t count = drive.stops.size();
  const auto channel = [&](std::string_view name, float neutral) {
    return element.find(name) ? numbers(element, name, count) : std::vector(count, neutral);
  };
  const auto x = channel("x", 0), y = channel("y", 0);
  const auto wide = channel("wide", 1), high = channel("high", 1);
  const auto turn = channel("turn", 0), bend = channel("bend", 0), opacity = channel("opacity", 1);
  for (size_t i = 0; i < count; ++i) {
    drive.warps.push_back({{x[i], y[i]}, {wide[i], high[i]}, turn[i], bend[i], opacity[i]});
  }
  return drive;
}

PuppetModel::Warp PuppetModel::Drive::at(float value) const {
  const auto [from, to, share] = puppet_file::locate(stops, value);
  const Warp& a = warps[from];
  const Warp& b = warps[to];
  return {glm::mix(a.move, b.move, share), glm::mix(a.scale, b.scale, share),
          glm::mix(a.turn, b.turn, share), glm::mix(a.bend, b.bend, share),
          glm::mix(a.opacity, b.opacity, share)};
}

void PuppetModel::setTexture(size_t index, Ptr<Texture> texture) {
  m_textures[index] = std::move(texture);
}

float PuppetModel::parameter(std::string_view id) const {
  const auto found = m_parameters.find(id);
  return found == m_parameters.end() ? 0 : found->second.value;
}

void PuppetModel::setParameter(std::string_view id, float value, float weight) {
  const auto found = m_parameters.find(id);
  if (found == m_parameters.end() || !std::isfinite(value)) return;
  Parameter& target = found->second;
  target.value = clampTo(glm::mix(target.value, value, weight), target.low, target.high);
}

void PuppetModel::addToParameter(std::string_view id, float value, float weight) {
  setParameter(id, parameter(id) + value * weight);
}

void PuppetModel::saveParameters() {
  for (auto& [id, parameter] : m_parameters) parameter.saved = parameter.value;
}

void PuppetModel::restoreParameters() {
  for (auto& [id, parameter] : m_parameters) parameter.value = parameter.saved;
}

float PuppetModel::partOpacity(std::string_view id) const {
  const auto found = std::ranges::find(m_parts, id, &Part::id);
  return found == m_parts.end() ? 0 : found->opacity;
}

void PuppetModel::setPartOpacity(std::string_view id, float opacity) {
  const auto found = std::ranges::find(m_parts, id, &Part::id);
  if (found != m_parts.end()) found->opacity = clamp01(opacity);
}

void PuppetModel::update() {
  for (Part& part : m_parts) {
    part.warp = {.opacity = part.opacity};
    for (const Drive& drive : part.drives) {
      const Warp warp = drive.at(parameter(drive.parameter));
      part.warp.move += warp.move;
      part.warp.scale *= warp.scale;
      part.warp.turn += warp.turn;
      part.warp.bend += warp.bend;
      part.warp.opacity *= clamp01(warp.opacity);
    }
  }
  for (Layer& layer : m_layers) place(layer);
}

// Warps the layer by its own part, then by each group around it.
void PuppetModel::place(Layer& layer) const {
  const size_t rows = layer.points.size() / 2 - 1;
  for (size_t i = 0; i < layer.points.size(); ++i) {
    const size_t row = i / 2;
    layer.points[i] = layer.area.min() + layer.area.size() * Vec2(i % 2, float(row) / rows);
  }
  layer.opacity = 1;
  for (std::optional<size_t> index = layer.part; index; index = m_parts[*index].parent) {
    const Part& part = m_parts[*index];
    layer.opacity *= part.warp.opacity;
    for (Vec2& point : layer.points) {
      Vec2 local = (point - part.pivot) * part.warp.scale;
      local.x += part.warp.bend * local.y * local.y / (kBendReach * kBendReach);
      if (part.warp.turn != 0) local = turned(local, part.warp.turn);
      point = part.pivot + local + part.warp.move;
    }
  }
}

std::optional<Rect> PuppetModel::boundsOf(std::string_view id) const {
  for (const Layer& layer : m_layers) {
    if (m_parts[layer.part].id != id) continue;
    Vec2 low = m_canvasSize, high;
    for (const Vec2& point : layer.points) {
      low = glm::min(low, point);
      high = glm::max(high, point);
    }
    return Rect{low.x, low.y, high.x - low.x, high.y - low.y};
  }
  return std::nullopt;
}

void PuppetModel::draw(DrawList& list, const Mat4& canvasToWorld) const {
  std::array<QuadVertex, 4 * kMaxRows> quads;
  for (const Layer& layer : m_layers) {
    const auto found = layer.texture ? m_textures.find(*layer.texture) : m_textures.end();
    if (found == m_textures.end() || !found->second) continue;

    const Texture& texture = *found->second;
    const Rect uv = texture.uvRect(layer.pixels);
    const size_t rows = layer.points.size() / 2 - 1;
    size_t count = 0;
    for (size_t row = 0; row < rows; ++row) {
      for (const size_t i : {2 * row, 2 * row + 1, 2 * row + 3, 2 * row + 2}) {
        const size_t edge = i / 2;
        quads[count++] = {layer.points[i],
                          uv.min() + uv.size() * Vec2(i % 2, 1 - float(edge) / rows)};
      }
    }
    list.addQuads(std::span(quads).first(count), canvasToWorld,
                  {.texture = &texture, .tint = {1, 1, 1, layer.opacity}});
  }
}

PuppetMatrix::PuppetMatrix(Vec2 canvasSize) : m_canvasSize(canvasSize) {
  setWidth(2);
  alignX(0.5f, 0);
  alignY(0.5f, 0);
}

}  // namespace engine
