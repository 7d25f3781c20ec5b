# Two commands do all the set-up on a fresh Debian 12 machine:
#   make demo   installs what is missing, builds, runs the main job
#   make test   installs what is missing, builds, runs every test
# As root, or through sudo when not root.

BUILD ?= build
JOBS ?= $(shell nproc)
SUDO := $(shell [ "$$(id -u)" = 0 ] || echo sudo)

# Debian packages the project needs to build, test and run.
PAQUETES := build-essential cmake ninja-build pkg-config \
  libsqlite3-dev sqlite3 unixodbc unixodbc-dev odbcinst libsqliteodbc \
  qt6-base-dev libqt6serialport6-dev libgl-dev \
  libgtest-dev libgmock-dev xvfb xauth libcli11-dev gnuplot-nox \
  clang libclang-rt-14-dev

.PHONY: all deps build test demo clean

all: build

deps:
	@faltan=""; for p in $(PAQUETES); do \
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

test: build
	cd $(BUILD) && ctest --output-on-failure -j $(JOBS) --timeout 300

demo: build
	./tools/demo.sh $(BUILD)

clean:
	rm -rf $(BUILD)
