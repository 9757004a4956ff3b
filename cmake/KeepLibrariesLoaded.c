/* Linked into every target of a sanitizer build (see CMakeLists.txt), never
 * into a normal one. SDL unloads the GL driver at SDL_Quit and Mesa its DRI
 * driver when the display closes, before the sanitizers' leak check runs at
 * exit; the blocks those libraries still hold then show as leaks of an
 * "<unknown module>" that no suppression can name. With dlclose a no-op every
 * library stays loaded to the end, its blocks stay reachable, and what is left
 * to report names its library. The sanitizer runtime's own dlclose hook finds
 * this one as the next definition after itself. */
int dlclose(void* handle) {
    (void)handle;
    return 0;
}
