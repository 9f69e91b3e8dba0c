#include "engine/render/Renderer.h"

#include "engine/host/EngineContext.h"

#include "engine/render/NullRenderer.h"

namespace eng {


void Renderer::install(std::unique_ptr<Renderer> renderer) { engine().installRenderer(std::move(renderer)); }

uint32_t Renderer::generation() { return engine().rendererGeneration(); }

}  // namespace eng
