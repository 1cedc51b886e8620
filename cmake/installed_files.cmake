# The one list of installed files (CONTRIBUTING.md, "Adding an installed file").
# Each line: component | source (target:NAME, generated:FILE, configured:FILE,
# cpack:FILE or source:PATH) | install directory | installed name.
set(ZINDRA_INSTALLED_FILES
  "main|target:zindra|${CMAKE_INSTALL_BINDIR}|zindra"
  "main|generated:zindra.1.gz|${CMAKE_INSTALL_MANDIR}/man1|zindra.1.gz"
  "main|generated:zindra.bash|${ZINDRA_BASH_COMPLETION_DIR}|zindra"
  "main|generated:zindra.fish|${ZINDRA_FISH_COMPLETION_DIR}|zindra.fish"
  "zsh_site|generated:_zindra|${ZINDRA_ZSH_COMPLETION_DIR}|_zindra"
  "license|source:LICENSE|${CMAKE_INSTALL_DOCDIR}|LICENSE"
  # What the packages take instead: zsh's completion where their
  # distributions' zsh looks, whatever the setting, and the licence and
  # notes where each distribution wants them.
  "zsh_debian|generated:_zindra|${CMAKE_INSTALL_DATADIR}/zsh/vendor-completions|_zindra"
  "zsh_rpm|generated:_zindra|${CMAKE_INSTALL_DATADIR}/zsh/site-functions|_zindra"
  "rpm_license|source:LICENSE|${CMAKE_INSTALL_DATADIR}/licenses/zindra|LICENSE"
  "debian|source:packaging/debian/copyright|${CMAKE_INSTALL_DATADIR}/doc/zindra|copyright"
  "debian|configured:zindra.lintian-overrides|${CMAKE_INSTALL_DATADIR}/lintian/overrides|zindra"
  # Written by cpack itself (cmake/cpack_debian_changelog.cmake).
  "debian|cpack:changelog.gz|${CMAKE_INSTALL_DATADIR}/doc/zindra|changelog.gz")

# The components of a plain install, and those each package takes.
set(ZINDRA_INSTALL_COMPONENTS main zsh_site license)
if(NOT ZINDRA_INSTALL_LICENSE)
  list(REMOVE_ITEM ZINDRA_INSTALL_COMPONENTS license)
endif()
set(ZINDRA_DEB_COMPONENTS main zsh_debian debian)
set(ZINDRA_RPM_COMPONENTS main zsh_rpm rpm_license)
