// A small full-screen program for the terminal's tests: a box round the
// whole screen, a title with the size curses sees, a line in colour, and a
// marker that the arrow keys move; q ends it. The keys it took are written
// to the file named by its argument.

#include <curses.h>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc < 2) return 2;
    std::FILE* log = std::fopen(argv[1], "w");
    if (!log) return 2;
    initscr();
    cbreak();
    noecho();
    keypad(stdscr, TRUE);
    start_color();
    init_pair(1, COLOR_YELLOW, COLOR_BLUE);
    box(stdscr, 0, 0);
    mvprintw(1, 2, "SONDE %dx%d", COLS, LINES);
    attron(COLOR_PAIR(1));
    mvprintw(3, 2, "jaune sur bleu");
    attroff(COLOR_PAIR(1));
    int y = 12, x = 40;
    mvaddch(y, x, '@');
    refresh();
    for (int key = getch(); key != 'q' && key != ERR; key = getch()) {
        mvaddch(y, x, ' ');
        const char* name = "autre";
        if (key == KEY_UP) --y, name = "haut";
        if (key == KEY_DOWN) ++y, name = "bas";
        if (key == KEY_LEFT) --x, name = "gauche";
        if (key == KEY_RIGHT) ++x, name = "droite";
        std::fprintf(log, "%s ", name);
        mvaddch(y, x, '@');
        refresh();
    }
    endwin();
    std::fclose(log);
    return 0;
}
