# Two commands do all the set-up on a fresh Debian 12 machine:
#   make demo   installs what is missing, builds, runs the main job
#   make test   installs what is missing, builds, runs every test: the Linux
#               suite, then the Windows build's under Wine
#   make windows  builds tolvane.exe with MinGW-w64 and its NSIS installer
#   make paquete  builds the Debian package (build/paquete/tolvane_*.deb)
# As root, or through sudo when not root.

BUILD ?= build
BUILD_WINDOWS ?= build-windows
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian packages the project needs to build, test and run.
PAQUETES := build-essential cmake ninja-build pkg-config \
  libsqlite3-dev sqlite3 unixodbc unixodbc-dev odbcinst libsqliteodbc \
  qt6-base-dev libqt6serialport6-dev libgl-dev \
  libgtest-dev libgmock-dev xvfb xauth x11-utils libcli11-dev nlohmann-json3-dev gnuplot-nox \
  clang libclang-rt-14-dev
# The Windows build: the cross compiler, Wine to run its tests, NSIS for its
# installer and the header-only libraries it takes from this machine (CLI11,
# nlohmann/json). npm fetches SQLite's amalgamation (tools/sqlite-amalgama.sh):
# Debian's npm is installed only where no npm is found (a Node.js install
# may bring its own).
PAQUETES_WINDOWS := g++-mingw-w64-x86-64-posix wine wine64 fonts-wine nsis \
  libcli11-dev nlohmann-json3-dev \
  $(shell command -v npm >/dev/null || echo npm)

.PHONY: all deps deps-windows build windows test test-linux test-windows demo paquete clean

all: build

deps deps-windows:
	@faltan=""; for p in $(if $(filter deps-windows,$@),$(PAQUETES_WINDOWS),$(PAQUETES)); do \
	  dpkg-query -W -f='$${Status}' $$p 2>/dev/null | grep -q 'install ok installed' || faltan="$$faltan $$p"; \
	done; \
	if [ -n "$$faltan" ]; then \
	  echo "Installing:$$faltan"; \
	  $(SUDO) apt-get update -qq && \
	  DEBIAN_FRONTEND=noninteractive $(SUDO) apt-get install -y -qq --no-install-recommends $$faltan; \
	fi

$(BUILD)/build.ninja: CMakeLists.txt | deps
	cmake -S . -B $(BUILD) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo

build: deps $(BUILD)/build.ninja
	cmake --build $(BUILD) -j $(JOBS)

test: test-linux test-windows

test-linux: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

$(BUILD_WINDOWS)/sqlite/sqlite3.c: | deps-windows
	tools/sqlite-amalgama.sh $(BUILD_WINDOWS)/sqlite

$(BUILD_WINDOWS)/build.ninja: CMakeLists.txt | deps-windows $(BUILD_WINDOWS)/sqlite/sqlite3.c
	cmake -S . -B $(BUILD_WINDOWS) -G Ninja -DCMAKE_BUILD_TYPE=RelWithDebInfo \
	  -DCMAKE_TOOLCHAIN_FILE=cmake/mingw-w64.cmake \
	  -DTOLVANE_SQLITE_AMALGAMA=$(abspath $(BUILD_WINDOWS))/sqlite \
	  -DTOLVANE_LINUX_BUILD=$(abspath $(BUILD))

windows: deps-windows $(BUILD_WINDOWS)/build.ninja
	cmake --build $(BUILD_WINDOWS) -j $(JOBS)

# The Windows suite needs the Linux build too: the end-to-end run compares
# the transfer file tolvane.exe writes with the one tolvane writes, and the
# ODBC tests reach its stand-in driver through Wine's odbc32.
test-windows: build windows
	tools/wine.sh $(abspath $(BUILD_WINDOWS))/wine \
	  ctest --test-dir $(BUILD_WINDOWS) --output-on-failure -j $(JOBS) --timeout 300

demo: build
	./tools/demo.sh $(BUILD)

# The Debian package of what runs on a station, in $(BUILD)/paquete/.
paquete: build
	cd $(BUILD) && cpack -G DEB -B paquete

clean:
	rm -rf $(BUILD) $(BUILD_WINDOWS)
