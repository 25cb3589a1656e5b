# Installs the Debian packages that building, testing and playing need, and nothing when they
# are all present. Sourced by ./run and ./test; takes the package names as arguments.
ensure_packages() {
  local missing=()
  local package
  for package in "$@"; do
    dpkg-query -W -f='${Status}' "$package" 2>/dev/null | grep -q 'install ok installed' ||
      missing+=("$package")
  done
  [ ${#missing[@]} -eq 0 ] && return 0
  echo "Installing: ${missing[*]}"
  local sudo=()
  [ "$(id -u)" -eq 0 ] || sudo=(sudo)
  "${sudo[@]}" apt-get update -qq
  DEBIAN_FRONTEND=noninteractive "${sudo[@]}" apt-get install -y -qq --no-install-recommends \
    "${missing[@]}"
}

BUILD_PACKAGES=(g++ cmake ninja-build pkg-config libglm-dev libfmt-dev nlohmann-json3-dev espeak-ng sox
  libsqlite3-dev libgtest-dev libgmock-dev libbenchmark-dev libglfw3-dev libgles-dev libegl-dev
  libopenal-dev libstb-dev fonts-dejavu-core chromium)

# What the screenshot case of the tests needs besides: a virtual X display and Mesa's software
# OpenGL (llvmpipe), through GLX and EGL, so that it runs on machines without a GPU or a screen.
TEST_PACKAGES=(xvfb xauth libgl1-mesa-dri libglx-mesa0 libegl-mesa0 clang-format git)

# The browser builds and their tests: Emscripten, the packages' sources for it (glm, fmt,
# nlohmann-json and stb headers come from the lists above), node for the server and
# the browser tests (npm, see ensure_npm), and the three engines for them to drive: chromium,
# firefox-esr (Gecko) and WebKitGTK's WebDriver, which brings its MiniBrowser.
WEB_PACKAGES=(emscripten cmake ninja-build nodejs googletest libglm-dev libfmt-dev nlohmann-json3-dev
  libstb-dev fonts-dejavu-core gzip)
BROWSER_TEST_PACKAGES=(chromium firefox-esr webkit2gtk-driver)

# npm comes in its own Debian package, or with a nodejs package that carries it: either will do.
ensure_npm() {
  command -v npm >/dev/null || ensure_packages npm
}

# Fuzzing (tools/fuzz.sh): clang and its libFuzzer and sanitizer runtimes.
FUZZ_PACKAGES=(clang libclang-rt-14-dev)

configure_and_build() {
  cmake -S . -B build -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo >/dev/null
  cmake --build build --parallel "$(nproc)"
}

# The browser build into build-web/ (preset "web"): the page and what it loads.
build_web() {
  cmake --preset web >/dev/null
  cmake --build --preset web --parallel "$(nproc)"
}

# The headless suites as WebAssembly into build-node/ (preset "node").
build_node_suites() {
  cmake --preset node >/dev/null
  cmake --build --preset node --parallel "$(nproc)"
}
