# The page's files, held in the program: filled in by the page table generator.
add_library(tavik_page INTERFACE)
