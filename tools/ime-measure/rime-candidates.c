/* rime-candidates: the first five candidates of librime's luna_pinyin schema (simplified characters,
 * a fresh user folder so nothing is learned) for each line of letters on standard input, printed tab
 * separated, one line each. A measuring tool for the pinyin keyboard; the game never uses librime.
 * Build: cc -O2 rime-candidates.c -o rime-candidates $(pkg-config --cflags --libs rime)
 * Run:   rime-candidates USER_FOLDER < letters.txt */
#include <rime_api.h>
#include <stdio.h>
#include <string.h>

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: rime-candidates USER_FOLDER < letters\n");
        return 2;
    }
    RIME_STRUCT(RimeTraits, traits);
    traits.shared_data_dir = "/usr/share/rime-data";
    traits.user_data_dir = argv[1];
    traits.app_name = "rime.measure";
    traits.min_log_level = 3;
    RimeApi* rime = rime_get_api();
    rime->setup(&traits);
    rime->initialize(&traits);
    if (rime->start_maintenance(True)) rime->join_maintenance_thread();
    RimeSessionId session = rime->create_session();
    rime->select_schema(session, "luna_pinyin");
    rime->set_option(session, "simplification", True);
    char line[256];
    while (fgets(line, sizeof line, stdin)) {
        line[strcspn(line, "\r\n")] = '\0';
        rime->clear_composition(session);
        rime->simulate_key_sequence(session, line);
        RIME_STRUCT(RimeContext, context);
        if (rime->get_context(session, &context)) {
            for (int i = 0; i < context.menu.num_candidates && i < 5; ++i)
                printf("%s%s", i ? "\t" : "", context.menu.candidates[i].text);
            rime->free_context(&context);
        }
        printf("\n");
        fflush(stdout);
    }
    rime->destroy_session(session);
    rime->finalize();
    return 0;
}
