/*
 * Runs the game in a window: it turns SDL events into game input, steps the engine, draws the
 * world with the interface over it and paces the whole to a frame cap. Open must succeed first, as
 * it creates the GL context, ImGui, the world renderer, the painter and the input bridge that the
 * frame code relies on. Loop then drains events through HandleEvent, calls Frame and Present, and
 * sleeps off the spare time. The focus flag and the settings link these steps: events and overlays
 * change them, and later frames act on them.
 */
#include "frontend/front_end.h"

#include <imgui.h>
#include <backends/imgui_impl_opengl3.h>
#include <backends/imgui_impl_sdl.h>

#include <algorithm>
#include <chrono>
#include <filesystem>

#include "frontend/gl_api.h"
#include "frontend/palette.h"
#include "frontend/shader_program.h"
#include "platform/audio/audio_listener.h"
#include "platform/engine/application.h"
#include "platform/engine/engine.h"
#include "platform/engine/game_object.h"
#include "platform/engine/game_time.h"
#include "platform/engine/log.h"
#include "platform/engine/transform.h"
#include "platform/net/png.h"
#include "platform/sdk/crash_reports.h"
#include "platform/ui/event_system.h"
#include "platform/ui/mesh_renderer.h"
#include "platform/view/screen.h"

#ifndef WILDKIN_FONT_FILE
#define WILDKIN_FONT_FILE "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf"
#endif

namespace wildkin {
namespace {

// A frame longer than this (a stall: loading, a dragged window) counts as
// this long, so the game never jumps.
constexpr float kMaxFrameSeconds = 0.1f;

using Clock = std::chrono::steady_clock;
float MsSince(Clock::time_point start) {
  return std::chrono::duration<float, std::milli>(Clock::now() - start).count();
}

// SDL reads these attributes when it creates the context, so they are set again for each attempt.
// On failure the context is left null, which the destructor checks.
bool MakeContext(SDL_Window* window, SDL_GLContext& context, bool es) {
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_PROFILE_MASK, es ? SDL_GL_CONTEXT_PROFILE_ES : SDL_GL_CONTEXT_PROFILE_CORE);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MAJOR_VERSION, 3);
  SDL_GL_SetAttribute(SDL_GL_CONTEXT_MINOR_VERSION, es ? 0 : 3);
  context = SDL_GL_CreateContext(window);
  return context != nullptr;
}

}  // namespace

// The order matters: GL objects go while their context still exists, and the context goes before
// its window. Each step checks its own handle or flag, so this also cleans up after an Open that
// stopped halfway.
FrontEnd::~FrontEnd() {
  audio_.Close();
  painter_.reset();
  input_.reset();
  // RenderWorld generates the three names together, so a non-zero framebuffer stands for all of
  // them.
  if (sceneFbo_) {
    glDeleteFramebuffers(1, &sceneFbo_);
    glDeleteTextures(1, &sceneColor_);
    glDeleteRenderbuffers(1, &sceneDepth_);
  }
  if (imgui_) {
    ImGui_ImplOpenGL3_Shutdown();
    ImGui_ImplSDL2_Shutdown();
    ImGui::DestroyContext();
  }
  // Reset by hand, because members are otherwise destroyed after this body, when the GL context
  // would be gone.
  world_.reset();
  if (gl_) SDL_GL_DeleteContext(gl_);
  if (window_) SDL_DestroyWindow(window_);
  SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER | SDL_INIT_AUDIO);
}

// After a false return Frame must not be called: the renderer, painter or input bridge may not
// exist yet. What was already opened stays for the destructor to release.
bool FrontEnd::Open(const WindowOptions& options) {
  options_ = options;
  settingsFile_ = options.settingsFile.empty() ? Settings::DefaultFile() : options.settingsFile;
  settings_ = Settings::Load(settingsFile_);
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
    Log::Errorf("frontend: no video: {}", SDL_GetError());
    return false;
  }
  // Controllers are optional, so a failure here is only logged, while missing video ends Open.
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) Log::Infof("frontend: no game controllers: {}", SDL_GetError());
  SDL_GL_SetAttribute(SDL_GL_DOUBLEBUFFER, 1);
  SDL_GL_SetAttribute(SDL_GL_DEPTH_SIZE, 24);
  Uint32 flags = SDL_WINDOW_OPENGL | SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  flags |= options.hidden ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  window_ = SDL_CreateWindow("Wildkin", SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, options.width, options.height, flags);
  if (!window_) {
    Log::Errorf("frontend: cannot open a window: {}", SDL_GetError());
    return false;
  }
  if (!MakeContext(window_, gl_, false)) {
    Log::Infof("frontend: no OpenGL 3.3 core context ({}); trying OpenGL ES 3.0", SDL_GetError());
    if (!MakeContext(window_, gl_, true)) {
      Log::Errorf("frontend: no OpenGL context: {}", SDL_GetError());
      return false;
    }
    // Set before ImGui's GL backend and the world renderer start, since the backend's GLSL version
    // line below depends on it.
    ShaderProgram::es = true;
  }
  SDL_GL_MakeCurrent(window_, gl_);
  SDL_GL_SetSwapInterval(0);  // the loop paces itself (fps cap)

  IMGUI_CHECKVERSION();
  ImGui::CreateContext();
  ImGuiIO& io = ImGui::GetIO();
  // With no file name ImGui neither reads nor writes its window layout on disk.
  io.IniFilename = nullptr;
  UiFonts fonts;
  // Checked first because ImGui asserts when a font file cannot be opened.
  if (std::filesystem::exists(WILDKIN_FONT_FILE)) {
    fonts.body = io.Fonts->AddFontFromFileTTF(WILDKIN_FONT_FILE, 32.0f);
    fonts.title = io.Fonts->AddFontFromFileTTF(WILDKIN_FONT_FILE, 64.0f);
  } else {
    Log::Warningf("frontend: font {} is missing (package fonts-dejavu-core); using ImGui's own", WILDKIN_FONT_FILE);
    fonts.body = fonts.title = io.Fonts->AddFontDefault();
  }
  ImGui_ImplSDL2_InitForOpenGL(window_, gl_);
  ImGui_ImplOpenGL3_Init(ShaderProgram::es ? "#version 300 es" : "#version 330 core");
  imgui_ = true;
  world_ = std::make_unique<WorldRenderer>();
  if (!world_->Init()) return false;
  painter_ = std::make_unique<UiPainter>(fonts);
  input_ = std::make_unique<InputBridge>();
  if (options.audio) audio_.Open();
  // Comes after ImGui's context exists, because the first call also installs the style.
  UpdateSpace();
  return true;
}

// Needs a current context; glGetString returns null on an error, which shows here as "?".
std::string FrontEnd::glVersion() const {
  const auto* v = reinterpret_cast<const char*>(glGetString(GL_VERSION));
  const auto* r = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
  return std::string(v ? v : "?") + ", " + (r ? r : "?");
}

void FrontEnd::UpdateSpace() {
  int w = 0, h = 0;
  SDL_GetWindowSize(window_, &w, &h);
  // At least 1 each way, so a window reported as 0 high never puts a zero size into the space.
  space_.windowWidth = std::max(w, 1);
  space_.windowHeight = std::max(h, 1);
  // The game sees a screen 1080 units high (content's layout size).
  Screen::width = space_.screenWidth();
  Screen::height = space_.screenHeight();
  // SDL's desktop full-screen flag includes this bit, so the test holds for both kinds of full
  // screen.
  Screen::fullScreen = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
  float dpi = 0.0f;
  // SDL returns 0 on success. On failure, or for a dpi of 0, the earlier value stays.
  if (SDL_GetDisplayDPI(SDL_GetWindowDisplayIndex(window_), &dpi, nullptr, nullptr) == 0 && dpi > 0.0f) Screen::dpi = dpi;
  const float uiScale = space_.scale();
  // styleScale_ starts at 0, so the first call builds the style. After that a change of 0.01 or
  // less is ignored, which spares a rebuild every frame.
  if (std::abs(uiScale - styleScale_) > 0.01f) SetupStyle(uiScale);
}

void FrontEnd::SetupStyle(float uiScale) {
  styleScale_ = uiScale;
  // Starts from a fresh style each time: ScaleAllSizes multiplies the sizes in place, so scaling
  // the current style again would compound. At a uiScale of 1 the window rounding of 16 ends up as
  // 24.
  ImGuiStyle style;
  ImGui::StyleColorsDark(&style);
  style.WindowRounding = 16.0f;
  style.FrameRounding = 12.0f;
  style.GrabRounding = 12.0f;
  style.TabRounding = 12.0f;
  style.ChildRounding = 10.0f;
  style.WindowPadding = ImVec2(24, 20);
  style.FramePadding = ImVec2(16, 10);
  style.ItemSpacing = ImVec2(16, 14);
  style.GrabMinSize = 28.0f;
  style.WindowBorderSize = 0.0f;
  auto rgba = [](unsigned rgb, float a) {
    const glm::vec3 c = palette::Rgb(rgb);
    return ImVec4(c.x, c.y, c.z, a);
  };
  style.Colors[ImGuiCol_WindowBg] = rgba(palette::kPanel, 0.94f);
  style.Colors[ImGuiCol_TitleBg] = style.Colors[ImGuiCol_TitleBgActive] = rgba(palette::kAccent, 1.0f);
  style.Colors[ImGuiCol_Button] = rgba(palette::kAccent, 0.9f);
  style.Colors[ImGuiCol_ButtonHovered] = rgba(palette::kAccent, 1.0f);
  style.Colors[ImGuiCol_ButtonActive] = rgba(palette::kCoins, 1.0f);
  style.Colors[ImGuiCol_FrameBg] = rgba(0x2E3D50, 1.0f);
  style.Colors[ImGuiCol_SliderGrab] = style.Colors[ImGuiCol_CheckMark] = rgba(palette::kSuccess, 1.0f);
  style.Colors[ImGuiCol_Tab] = rgba(0x2E3D50, 1.0f);
  style.Colors[ImGuiCol_TabActive] = style.Colors[ImGuiCol_TabHovered] = rgba(palette::kAccent, 1.0f);
  style.ScaleAllSizes(uiScale * 1.5f);
  ImGui::GetStyle() = style;
  // Fonts are loaded large (32 px); 28 px text at 720p.
  ImGui::GetIO().FontGlobalScale = uiScale * 1.25f;
}

// Updates the space at once, so that callers need not wait for the next Frame to see the new size.
void FrontEnd::Resize(int width, int height) {
  SDL_SetWindowSize(window_, width, height);
  UpdateSpace();
}

// Sets the flag rather than flipping it, so naming a window that is already open leaves it open.
bool FrontEnd::ShowOverlay(const std::string& name) {
  if (name == "help") overlays_.help = true;
  else if (name == "settings") overlays_.settings = true;
  else if (name == "inspector") overlays_.inspector = true;
  else if (name == "frame-times") overlays_.frameTimes = true;
  else return false;
  return true;
}

// At full resolution the world goes straight to the window. Below that it is drawn into an
// offscreen target and stretched: a 1920x1080 drawable at a scale of 0.5 renders at 960x540.
void FrontEnd::RenderWorld(const RenderView& view) {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  const WorldRenderSettings ws{settings_.shadows, settings_.shadowMapSize};
  if (settings_.resolutionScale >= 0.999f) {
    world_->Render(view, clock_, ws);
    return;
  }
  // A tiny window or scale could round down to 0, so each side is kept at 1 or more.
  const int w = std::max(1, static_cast<int>(static_cast<float>(dw) * settings_.resolutionScale));
  const int h = std::max(1, static_cast<int>(static_cast<float>(dh) * settings_.resolutionScale));
  // The GL names are made once and kept; a change of size only gives them new storage. While the
  // size holds, the target is reused as it is.
  if (!sceneFbo_ || w != sceneW_ || h != sceneH_) {
    if (!sceneFbo_) {
      glGenFramebuffers(1, &sceneFbo_);
      glGenTextures(1, &sceneColor_);
      glGenRenderbuffers(1, &sceneDepth_);
    }
    glBindTexture(GL_TEXTURE_2D, sceneColor_);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, w, h, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glBindRenderbuffer(GL_RENDERBUFFER, sceneDepth_);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, w, h);
    glBindFramebuffer(GL_FRAMEBUFFER, sceneFbo_);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, sceneColor_, 0);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, sceneDepth_);
    sceneW_ = w;
    sceneH_ = h;
  }
  // Only the viewport differs in this copy; the caller goes on using the full-size view for the
  // interface.
  RenderView scaled = view;
  scaled.viewportWidth = w;
  scaled.viewportHeight = h;
  world_->Render(scaled, clock_, ws, sceneFbo_);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, sceneFbo_);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Only colour is copied, as GL allows linear filtering in a blit for colour alone.
  glBlitFramebuffer(0, 0, w, h, 0, 0, dw, dh, GL_COLOR_BUFFER_BIT, GL_LINEAR);
  // Binds the window for reading as well as drawing, so the interface lands there and ReadFrame
  // reads the finished picture.
  glBindFramebuffer(GL_FRAMEBUFFER, 0);
}

// Input goes in before the engine steps, so a press acts in the same frame. Without stepEngine the
// game time stands still, but the world and the interface are still drawn.
void FrontEnd::Frame(float dt, bool stepEngine) {
  UpdateSpace();
  input_->Update(dt, settings_);
  auto start = Clock::now();
  if (stepEngine) {
    Engine::Current().Step(dt);
    // Advances only with the engine, so whatever the renderer animates by this clock halts with
    // the game.
    clock_ += dt;
  }
  times_.engineMs = MsSince(start);

  ImGui_ImplOpenGL3_NewFrame();
  ImGui_ImplSDL2_NewFrame();
  ImGui::NewFrame();

  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  // Used when there is no player or it has no mesh. Otherwise a model 1.2 high with a y scale of 2
  // gives 2.4.
  float playerHeight = 1.5f;
  if (GameObject* player = GameObject::FindWithTag("Player")) {
    const Renderer* r = player->GetComponent<MeshRenderer>();
    if (!r) r = player->GetComponent<SkinnedMeshRenderer>();
    if (r && !r->mesh.empty()) playerHeight = world_->models().Get(r->mesh).data.height * player->transform().lossyScale().y;
  }
  const RenderView view = viewTracker_.Update(dw, dh, dt, playerHeight);
  start = Clock::now();
  RenderWorld(view);
  // GL calls may return before the work is done; without this wait the time would cover little
  // more than issuing them.
  if (timedPasses_) glFinish();
  times_.renderMs = MsSince(start);

  start = Clock::now();
  RenderView logical = view;  // the interface works in window (not drawable) pixels
  logical.viewportWidth = space_.windowWidth;
  logical.viewportHeight = space_.windowHeight;
  const UiLook look{settings_.controlOpacity, true};
  const glm::vec2 held = input_->heldPointer();
  // ImGui draws the background list under its windows and the foreground list over them. The
  // game's interface therefore lies below the overlays, while the ad card and the pause veil lie
  // above.
  painter_->Paint(*ImGui::GetBackgroundDrawList(), space_, logical, world_->labels(), look, ImVec2(held.x, held.y));
  // The settings file is written only in frames where the overlays report true.
  if (overlays_.Draw(settings_, times_, Time::timeScale == 0.0f, space_.scale())) settings_.Save(settingsFile_);
  adCard_.Paint(*ImGui::GetForegroundDrawList(), space_, *painter_);
  if (!focused_) {
    ImDrawList& fg = *ImGui::GetForegroundDrawList();
    const float s = space_.scale();
    fg.AddRectFilled(ImVec2(0, 0), ImVec2(static_cast<float>(space_.windowWidth), static_cast<float>(space_.windowHeight)),
                     IM_COL32(10, 16, 24, 140));
    const std::string text = "Paused";
    const ImVec2 size = painter_->TextSize(80 * s, text, true);
    painter_->OutlinedText(fg, 80 * s, ImVec2((space_.windowWidth - size.x) * 0.5f, (space_.windowHeight - size.y) * 0.5f),
                           IM_COL32_WHITE, text, true);
  }
  ImGui::Render();
  glViewport(0, 0, dw, dh);
  ImGui_ImplOpenGL3_RenderDrawData(ImGui::GetDrawData());
  if (timedPasses_) glFinish();
  times_.uiMs = MsSince(start);

  // Sounds are heard from the camera unless the scene has a listener.
  glm::vec3 ears = view.eye;
  if (AudioListener* listener = Engine::Current().FindObjectOfType<AudioListener>()) ears = listener->transform().position();
  audio_.Update(settings_, ears);
}

void FrontEnd::Present() { SDL_GL_SwapWindow(window_); }

// Call it after Frame and before Present: once the buffers are swapped, the back buffer's content
// is undefined.
Texture FrontEnd::ReadFrame() const {
  int dw = 0, dh = 0;
  SDL_GL_GetDrawableSize(window_, &dw, &dh);
  Texture t;
  t.name = "screenshot";
  t.width = dw;
  t.height = dh;
  std::vector<uint8_t> raw(static_cast<size_t>(dw) * static_cast<size_t>(dh) * 4);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadBuffer(GL_BACK);
  glReadPixels(0, 0, dw, dh, GL_RGBA, GL_UNSIGNED_BYTE, raw.data());
  t.pixels.resize(raw.size());
  const size_t row = static_cast<size_t>(dw) * 4;
  // With dh at 720, output row 0 is copied from raw row 719 and row 719 from raw row 0.
  for (int y = 0; y < dh; ++y)  // GL's rows start at the bottom
    std::copy_n(raw.data() + static_cast<size_t>(dh - 1 - y) * row, row, t.pixels.data() + static_cast<size_t>(y) * row);
  // Blending can leave any alpha in the back buffer; forcing 255 keeps the saved image opaque.
  for (size_t i = 3; i < t.pixels.size(); i += 4) t.pixels[i] = 255;
  return t;
}

bool FrontEnd::SaveScreenshot(const std::filesystem::path& file) const { return Png::Save(ReadFrame(), file.string()); }

// One press closes one layer: the ad card has the first say, then the topmost overlay, and only
// then does the game hear it.
void FrontEnd::Back() {
  if (adCard_.Back()) return;
  if (overlays_.CloseTop()) return;
  // The phone's back key: the game hears Escape, and the shown back, close,
  // resume or pause button is tapped.
  input_->PressBack();
  ClickShownButton({"Back", "Close", "Resume", "Pause"});
}

// ImGui sees every event first, as its capture flags rest on them. What it, the window handling or
// an ad takes goes no further, and the rest reaches the input bridge.
bool FrontEnd::HandleEvent(const SDL_Event& e) {
  ImGui_ImplSDL2_ProcessEvent(&e);
  if (e.type == SDL_WINDOWEVENT) {
    if (e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
      // The game stops (nothing steps) and nothing stays held.
      focused_ = false;
      input_->ReleaseAll();
      audio_.SetPaused(true);
    } else if (e.window.event == SDL_WINDOWEVENT_FOCUS_GAINED) {
      focused_ = true;
      audio_.SetPaused(false);
    }
    return true;
  }
  const ImGuiIO& io = ImGui::GetIO();
  const bool mouse = e.type == SDL_MOUSEBUTTONDOWN || e.type == SDL_MOUSEBUTTONUP || e.type == SDL_MOUSEMOTION ||
                     e.type == SDL_MOUSEWHEEL;
  // Releases pass even over an ImGui window; otherwise a press begun in the game and let go over a
  // window would stay held.
  if (mouse && io.WantCaptureMouse && e.type != SDL_MOUSEBUTTONUP) return true;
  // Key releases are let through for the same reason: a key pressed before typing began can still
  // come up.
  if ((e.type == SDL_KEYDOWN || e.type == SDL_TEXTINPUT) && io.WantTextInput) return true;
  // A full-screen ad covers the game: taps and clicks go to it alone.
  if (AdCard::Showing()) {
    if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT)
      adCard_.Tap(glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    else if (e.type == SDL_FINGERDOWN)
      adCard_.Tap(glm::vec2(e.tfinger.x * static_cast<float>(space_.windowWidth),
                            e.tfinger.y * static_cast<float>(space_.windowHeight)));
    // Keys and controller buttons still go on, so the back action can reach the ad card through
    // Back.
    const bool pointer = mouse || e.type == SDL_FINGERDOWN || e.type == SDL_FINGERUP || e.type == SDL_FINGERMOTION;
    if (pointer) return true;
  }
  // SDL also reports touches as mouse clicks under this id; those make no click sound here.
  if (e.type == SDL_MOUSEBUTTONDOWN && e.button.button == SDL_BUTTON_LEFT && e.button.which != SDL_TOUCH_MOUSEID) {
    // Window pixels are turned into the game's own screen units, in which the selectable is looked
    // up.
    const glm::vec2 p = space_.ToScreen(glm::vec2(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
    if (EventSystem::SelectableAt(p)) audio_.PlayInterface("click", settings_);
  }
  switch (input_->Handle(e, space_, settings_)) {
    case FrontAction::Quit: return false;
    case FrontAction::Back: Back(); break;
    case FrontAction::ToggleInspector: overlays_.inspector = !overlays_.inspector; break;
    case FrontAction::ToggleFrameTimes: overlays_.frameTimes = !overlays_.frameTimes; break;
    case FrontAction::ToggleHelp: overlays_.help = !overlays_.help; break;
    case FrontAction::ToggleSettings: overlays_.settings = !overlays_.settings; break;
    case FrontAction::ToggleFullscreen: {
      const bool full = (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN) != 0;
      // SDL takes 0 here as a return to windowed mode.
      SDL_SetWindowFullscreen(window_, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
      break;
    }
    case FrontAction::None: break;
  }
  return true;
}

int FrontEnd::Loop() {
  auto last = Clock::now();
  // The game's own Quit (the main menu's exit) ends the window too; the
  // engine session has committed the stores by then.
  while (running_ && !Application::isQuitting()) {
    const auto frameStart = Clock::now();
    SDL_Event e;
    // The queue is emptied even after a quit event, and that frame is still drawn; the loop ends
    // at its next test.
    while (SDL_PollEvent(&e))
      if (!HandleEvent(e)) running_ = false;
    // Measured from start to start, so it includes the last frame's sleep and game time keeps pace
    // with real time.
    const float real = std::chrono::duration<float>(frameStart - last).count();
    last = frameStart;
    // An error that leaves a frame is recorded while the data folder is in place.
    const float dt = std::clamp(real, 0.0f, kMaxFrameSeconds);
    CrashReports::RecordEscaping([&] {
      // Skipped without focus, just as Frame then leaves the engine unstepped, so the hook never
      // runs for a step that does not happen.
      if (beforeStep_ && focused_) beforeStep_(dt);
      Frame(dt, focused_);
    });
    Present();
    const int cap = focused_ ? settings_.fpsCap : settings_.unfocusedFpsCap;
    // A cap of 60 gives 16.67 ms; after 10.2 ms of work the sleep is 6.47 ms, cut to 6. A cap of 0
    // or less counts as one frame a second.
    const float budgetMs = 1000.0f / static_cast<float>(std::max(cap, 1));
    const float spent = MsSince(frameStart);
    if (spent < budgetMs) SDL_Delay(static_cast<Uint32>(budgetMs - spent));
    // Taken after the sleep, so it is the whole frame's length, not the work alone; the overlay
    // shows it one frame later.
    times_.frameMs = MsSince(frameStart);
  }
  return 0;
}

}  // namespace wildkin
